#pragma once

#include <QString>

// The sheet app's values in the settings file "Velmora.ini", the program folder's or, with
// the archives on a server, the server's. Reading never fails (a file too large to read, or
// a server out of reach, reads as missing); writing throws SettingsError.
namespace SheetSettings {

QString filePath();

struct CarrierLines
{
    QString rigo1;
    QString rigo2;
};

CarrierLines readCarrierLines();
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

} // namespace SheetSettings
