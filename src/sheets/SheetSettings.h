#pragma once

#include <QString>

// The sheet app's values in the settings file "Velmora.ini", the program folder's or, with
// the archives on a server, the server's. Reading never fails: a file too large to read reads
// as missing, and settings that cannot be read (a server out of reach, a file the program
// may not read) read as empty, with the reason kept until a reading succeeds. Writing throws
// SettingsError, or ArchiveError when the settings cannot be reached or were not read.
namespace SheetSettings {

QString filePath();

// The archive-access message for a firm's file (`name`) that is there but cannot be read.
QString unreadableText(const QString &name, const QString &why);

struct CarrierLines
{
    QString rigo1;
    QString rigo2;
};

CarrierLines readCarrierLines();
// Why the last readCarrierLines() gave empty lines that are not the firm's, as the message
// to show (the server's, or the archive-access one naming the file); empty when it read them.
QString carrierLinesProblem();
// Both lines, blanks around them removed, even when empty.
void writeCarrierLines(const CarrierLines &lines);
// Leaving the editor: `lines` as the boxes hold them, `shown` as they were read when it was
// shown. A line the user left as it was is written only where the file lacks it, so another
// PC's newer line is kept.
void writeCarrierLines(const CarrierLines &lines, const CarrierLines &shown);

QString readNumberingBase();
void writeNumberingBase(const QString &base);
// The same, kept from overwriting another PC's newer base when `base` is still the `shown`
// one.
void writeNumberingBase(const QString &base, const QString &shown);

// Numbering that starts again each year: "Annuale=1"; absent or anything else is off.
bool readYearlyNumbering();
// The numbering window's values as it leaves, beside those it showed: a value left as it
// was never replaces another PC's newer one, and an unchanged yearly choice is not
// written at all.
void writeNumbering(const QString &base, const QString &shownBase, bool yearly, bool shownYearly);

} // namespace SheetSettings
