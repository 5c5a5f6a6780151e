#pragma once

#include "storage/records/FileNames.h"
#include "storage/records/TextField.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How a stored yes/no flag reads: anything but exactly "Sì" or "No" is neither.
enum class FlagReading { Set, Clear, Neither };

FlagReading readFlag(const QString &text);
QString flagText(bool set);

// One driver card as stored in "Conducenti.pro".
struct TRecConducente
{
    static constexpr int Size = 3206;
    static constexpr const char *FileName = FileNames::Drivers;

    QString Conducente;
    QString Patenti;
    QString Recapito;
    QString Via;
    QString Cap;
    QString Citta;
    QString Prov;
    QString Compensi;
    QString TelCasa;
    QString TelUff;
    QString TelCel;
    QString Fax; // holds the certified e-mail (PEC) address
    QString Email;
    QString CodFisc;
    QString Carta;
    QString ScadeCarta;
    QString PartitaIva;
    QString Iban;
    QString Veicolo;
    QString Marca;
    QString Modello;
    QString Colore;
    QString Alimentazione;
    QString Targa;
    QString Programma;
    QString Note;
    QString Ferie;     // "Sì" / "No"
    QString Trasferte; // "Sì" / "No"
    QString File01;
    QString File02;
    QString File03;
    QString Desc01;
    QString Desc02;
    QString Desc03;

    QByteArray encode() const;
    static TRecConducente decode(QByteArrayView bytes);
    // A whole record whose every length byte lies within its field (decode() would cut it).
    static bool isWellFormed(QByteArrayView bytes);
    // Where a field lies in the stored record, for scans that read fields in place.
    static TextField::Slot slot(QString TRecConducente::*field);

    bool operator==(const TRecConducente &) const = default;
};
