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

QString readNumberingBase();
void writeNumberingBase(const QString &base);

} // namespace SheetSettings
