/*
 * Turns the write command's options into the settings inputs that the station's settings batch
 * takes. ParseWriteOptions checks the access password, then the clock options, then the remaining
 * entries, and stops at the first refusal text. It then builds the batch once, so that a value the
 * batch builder refuses is reported before any meter is contacted. Each entry's check flag comes
 * from whether its option is given, and Whole and WholePair check each value against its inclusive
 * range. NothingToWrite walks WriteOptions to decide whether anything was asked for.
 */
#include "cli/write_options.h"

#include "cli/password_options.h"
#include "meter/access_password.h"
#include "meter/settings_write.h"
#include "workstation/workstation_clock.h"

#include <QDateTime>
#include <optional>

namespace {

constexpr int LargestDay = 31;
constexpr int LargestHour = 23;
constexpr int LargestIndicatorMask = 31;
constexpr int LargestIntegration = 60;
// The largest 24-bit value, 16777215, which the --ddm message quotes.
constexpr qint64 LargestDdmNumber = 0xFFFFFF;
constexpr int LargestDdmMode = 8;

// Gives the text as a 64-bit integer within [smallest, largest], both ends included. Text that is
// not a number, or is out of range, gives nothing. Example: "61" checked against 1..60 gives
// nothing.
std::optional<qint64> Whole(const QString& text, qint64 smallest, qint64 largest)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < smallest || value > largest)
        return std::nullopt;
    return value;
}

// "A,B" with A and B each in their range.
std::optional<std::pair<qint64, qint64>> WholePair(
    const QString& text, std::pair<qint64, qint64> firstRange, std::pair<qint64, qint64> secondRange)
{
    // Needs exactly one comma, so "5" and "1,2,3" are refused; an empty part fails Whole.
    const QStringList parts = text.split(',');
    if (parts.size() != 2)
        return std::nullopt;
    const auto first = Whole(parts[0], firstRange.first, firstRange.second);
    const auto second = Whole(parts[1], secondRange.first, secondRange.second);
    if (!first || !second)
        return std::nullopt;
    return std::pair{*first, *second};
}

// The clock entries; empty when they are usable.
QString TakeClock(const QCommandLineParser& parser, WriteChoices& choices)
{
    SettingsInputs& in = choices.inputs;
    in.checkTime = parser.isSet("time");
    in.dst = parser.isSet("dst");
    // Without --time the clock is not written, and --dst given alone is refused rather than
    // ignored.
    if (!in.checkTime)
        return in.dst ? QStringLiteral("--dst goes with --time.") : QString();
    const QString text = parser.value("time");
    // Only the exact word "now" picks the workstation's clock.
    choices.timeNow = text == QStringLiteral("now");
    if (choices.timeNow) {
        SetClockToNow(in);
    } else {
        // Date and time apart, as the two pickers hold them: the meter keeps
        // no time zone, so an hour the workstation skips for summer time is
        // still a clock it can be set to.
        const QStringList parts = text.split('T');
        // value() gives an empty string for a missing part. A text without 'T' therefore leaves
        // the time invalid and is refused below, and a text with a second 'T' is refused by the
        // part count.
        in.date = QDate::fromString(parts.value(0), QStringLiteral("yyyy-MM-dd"));
        in.time = QTime::fromString(parts.value(1), QStringLiteral("HH:mm:ss"));
        if (parts.size() != 2 || !in.date.isValid() || !in.time.isValid())
            return QStringLiteral("--time must be now or a date and time as YYYY-MM-DDThh:mm:ss.");
    }
    // As a picker the operator has touched: the station's clock timer
    // leaves it alone.
    in.dateEdited = in.timeEdited = true;
    return {};
}

// The other entries; empty when they are usable.
QString TakeSettings(const QCommandLineParser& parser, SettingsInputs& in)
{
    // The assignment inside the condition sets the check flag from whether the option is given,
    // and the value is parsed only then.
    if ((in.checkSchedule = parser.isSet("settlement"))) {
        const auto dayHour = WholePair(parser.value("settlement"), {1, LargestDay}, {0, LargestHour});
        if (!dayHour)
            return QStringLiteral("--settlement must be DAY,HOUR with the day 1..31 and the hour 0..23.");
        in.day = int(dayHour->first);
        in.hour = int(dayHour->second);
    }
    if ((in.checkIndi = parser.isSet("indicator"))) {
        const auto mask = Whole(parser.value("indicator"), 0, LargestIndicatorMask);
        if (!mask)
            return QStringLiteral("--indicator must be a mask 0..31 of the five indicator items.");
        // Bit i of the mask ticks item i, for as many items as the array holds. Example: mask 5
        // (binary 101) ticks items 0 and 2 and clears the others.
        for (std::size_t item = 0; item < in.indicator.size(); ++item)
            in.indicator[item] = (*mask >> item) & 1;
    }
    if ((in.checkIntegra = parser.isSet("integration"))) {
        const auto minutes = Whole(parser.value("integration"), 1, LargestIntegration);
        if (!minutes)
            return QStringLiteral("--integration must be 1..60 minutes.");
        in.integra = int(*minutes);
    }
    // TakePassword's own refusal is returned before the password's content is checked.
    const GivenPassword newPassword = TakePassword(parser, QStringLiteral("new-password"));
    if (!newPassword.refusal.isEmpty())
        return newPassword.refusal;
    if ((in.checkPassword = newPassword.given)) {
        in.newPassword = newPassword.text;
        if (!IsValidPassword(in.newPassword))
            return QStringLiteral("The new password must be at most 6 characters of the Windows-1251 code page.");
    }
    if ((in.checkDdm = parser.isSet("ddm"))) {
        const auto numberMode = WholePair(parser.value("ddm"), {0, LargestDdmNumber}, {0, LargestDdmMode});
        if (!numberMode)
            return QStringLiteral(
                "--ddm must be NUMBER,MODE with the number 0..16777215 and the mode 0..8 (0: automatic).");
        in.ddmNumber = quint32(numberMode->first);
        in.ddmMode = int(numberMode->second);
    }
    // The two resets take no value: giving the option is what ticks them.
    in.checkResetTariff = parser.isSet("reset-schedule");
    in.checkResetRdh = parser.isSet("reset-rdh");
    if (parser.isSet("number")) {
        // --number sets no check flag here. A number above 0 is what asks for it, and MeterRefusal
        // tests exactly that.
        const auto number = Whole(parser.value("number"), 1, SettingsInputs::LargestNumber);
        if (!number)
            return QStringLiteral("--number must be 1..%1: six digits at most, as the station takes it.")
                .arg(SettingsInputs::LargestNumber);
        in.number = *number;
    }
    return {};
}

} // namespace

void SetClockToNow(SettingsInputs& inputs)
{
    // Read at the moment of the call, which is why a --time now write calls this again when the
    // batch is queued.
    const QDateTime now = WorkstationClock::Now();
    inputs.date = now.date();
    // Whole seconds, as the pickers show it: the meter takes no more, and
    // the production record stores the clock as written.
    inputs.time = QTime(now.time().hour(), now.time().minute(), now.time().second());
}

QCommandLineOption MeterNumberOption()
{
    return {"number", "The meter number 1..999999, for a meter that has none yet; on a meter that has one the "
                      "whole command is refused.", "N"};
}

QList<QCommandLineOption> WriteOptions()
{
    // NothingToWrite names the options in this order, using each option's first name.
    return {
        {"time", "Set the clock to the workstation's (now) or to YYYY-MM-DDThh:mm:ss.", "now|TIME"},
        {"dst", "With --time, the meter switches to summer time by itself."},
        {"settlement", "Settlement day 1..31 and hour 0..23.", "DAY,HOUR"},
        {"indicator", "Indicator items as a mask 0..31 (1 total, 2 at settlement, 4 date, 8 power, "
                      "16 automatic switching).", "MASK"},
        {"integration", "Peak-power integration time, 1..60 minutes.", "MINUTES"},
        {"new-password", "A new access password, at most 6 characters.", "TEXT"},
        PasswordFileOption(QStringLiteral("new-password"), QStringLiteral("The new access password")),
        {"ddm", "Number 0..16777215 and tariff mode 0..8 (0: automatic) of the remote display; on a type-341 meter, "
                "which has none, the whole write is refused.", "NUMBER,MODE"},
        {"reset-schedule", "Erase the tariff schedule, holidays and transfers."},
        {"reset-rdh", "Reset the readings kept at the settlement day and hour."},
        MeterNumberOption(),
    };
}

QString AccessPasswordRefusal(const QString& password)
{
    if (IsValidPassword(password))
        return {};
    return QStringLiteral("The access password must be at most 6 characters of the Windows-1251 code page.");
}

QString NothingToWrite(const QCommandLineParser& parser)
{
    QStringList names;
    // Returns empty as soon as any write option is set. The collected names are used only when
    // none is set, giving "Nothing to write: give one or more of --time, --dst, …; see --help."
    for (const QCommandLineOption& option : WriteOptions()) {
        if (parser.isSet(option))
            return {};
        names << QStringLiteral("--") + option.names().first();
    }
    return QStringLiteral("Nothing to write: give one or more of ") + names.join(QStringLiteral(", "))
        + QStringLiteral("; see --help.");
}

std::variant<WriteChoices, QString> ParseWriteOptions(const QCommandLineParser& parser, const QString& accessPassword)
{
    WriteChoices choices;
    SettingsInputs& in = choices.inputs;
    // The access password is not an option of its own, but it goes into the inputs so that the
    // batch built below is complete.
    in.accessPassword = accessPassword;
    // Each step runs only while no reason has been found, so only the first refusal is reported.
    QString reason = AccessPasswordRefusal(accessPassword);
    if (reason.isEmpty())
        reason = TakeClock(parser, choices);
    if (reason.isEmpty())
        reason = TakeSettings(parser, in);
    if (!reason.isEmpty())
        return reason;
    // A clock the meter cannot hold is refused before anything is sent.
    const auto batch = BuildSettingsBatch(in, QString());
    if (const auto* refusal = std::get_if<QString>(&batch))
        return *refusal;
    return choices;
}
