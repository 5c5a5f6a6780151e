#pragma once

#include "storage/records/FileNames.h"
#include "storage/records/TextField.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One service sheet as stored in "Velmora.pro".
struct TRecFoglio
{
    static constexpr int Size = 2496;
    static constexpr const char *FileName = FileNames::Sheets;

    QString Numero;
    QString DataEmissione;
    QString VettoreRigo1;
    QString VettoreRigo2;
    QString Conducente;
    QString CodFisc;
    QString TipoVeicolo;
    QString Targa;
    QString Committente;
    QString DataPartenza;
    QString LuogoPartenza;
    QString KmPartenza;
    QString DataArrivo;
    QString LuogoArrivo;
    QString KmArrivo;
    QString Destinazione;
    QString OrarioInizio;
    QString OrarioFine;

    QByteArray encode() const;
    static TRecFoglio decode(QByteArrayView bytes);
    // A whole record whose every length byte lies within its field (decode() would cut it).
    static bool isWellFormed(QByteArrayView bytes);
    // Where a field lies in the stored record, for scans that read fields in place.
    static TextField::Slot slot(QString TRecFoglio::*field);

    bool operator==(const TRecFoglio &) const = default;
};
