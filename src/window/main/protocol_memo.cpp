/*
 * Keeps a plain-text memo in step with a ProtocolView. A MemoFeed, parented to the memo so that it
 * is destroyed with it, appends each new line while the memo is visible and otherwise only records
 * that it has fallen behind. On the memo's next Show event it rebuilds the whole text from the
 * view's lines and scrolls to the last one.
 */
#include "window/main/protocol_memo.h"

#include "link/protocol_view.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

class MemoFeed : public QObject {
public:
    MemoFeed(ProtocolView& view, QPlainTextEdit* memo)
        : QObject(memo), view_(view), memo_(memo)
    {
        memo->installEventFilter(this);
        connect(&view, &ProtocolView::LineAppended, this, &MemoFeed::Append);
        connect(&view, &ProtocolView::Cleared, this, &MemoFeed::Clear);
        // Filling at construction gives a feed attached late every line the view already holds.
        CatchUp();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A Show with no missed lines keeps the text as it is, so switching tabs costs nothing.
        if (event->type() == QEvent::Show && behind_)
            CatchUp();
        return QObject::eventFilter(watched, event);
    }

private:
    void Append(const QString& line)
    {
        if (memo_->isVisible())
            memo_->appendPlainText(line);
        else
            behind_ = true;
    }

    void Clear()
    {
        memo_->clear();
        behind_ = false;
    }

    void CatchUp()
    {
        memo_->setPlainText(view_.Lines().join(QLatin1Char('\n')));
        QScrollBar* lines = memo_->verticalScrollBar();
        lines->setValue(lines->maximum());
        behind_ = false;
    }

    ProtocolView& view_;
    QPlainTextEdit* memo_;
    bool behind_ = false;
};

} // namespace

void FeedProtocolMemo(ProtocolView& view, QPlainTextEdit* memo)
{
    // The memo owns the feed through its QObject parent, so nothing here keeps or deletes it.
    new MemoFeed(view, memo);
}
