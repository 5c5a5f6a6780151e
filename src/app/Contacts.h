#pragma once

#include <QString>

// The product's name, version, maker and own addresses, shown by the home, information and
// credits windows and the manual. The only place they are written.
namespace Contacts {

inline const QString Product = QStringLiteral("Velmora");
// The version of the CMake project.
inline const QString Version = QStringLiteral(VELMORA_VERSION);
inline const QString Maker = QStringLiteral("Progetto Velmora");
inline const QString WebSite = QStringLiteral("www.velmora.example");
inline const QString SupportEmail = QStringLiteral("assistenza@velmora.example");

} // namespace Contacts
