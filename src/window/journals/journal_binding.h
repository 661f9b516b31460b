#pragma once

class Dialogs;
class PrinterChoice;
class StationCore;
class TariffColors;
class TFormStatus;
struct TabJournal;

// The journals' reads, their tables and charts shown as the meter's answers
// fill them, the progress, the status tooltip, and export and printing of
// either table. The charts take the schedule editor's tariff colours as
// they are when drawn.
void BindJournals(StationCore& core, const TabJournal& tab, const TariffColors& colors, Dialogs& dialogs,
    PrinterChoice& printer, TFormStatus& statusDialog);
