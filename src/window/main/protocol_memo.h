#pragma once
// The protocol tab's memo shows the link's protocol lines.

class ProtocolView;
class QPlainTextEdit;

// A hidden memo would still lay out every line the link appends, and a
// station may poll all day with the protocol on and another tab in front.
// So the memo takes lines only while it is shown, and catches up from the
// view, newest line in sight, when it is shown again.
void FeedProtocolMemo(ProtocolView& view, QPlainTextEdit* memo);
