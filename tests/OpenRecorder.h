#pragma once

#include "app/TMisc.h"

#include <QList>
#include <QUrl>

// Records what would have been handed to the desktop; never opens anything.
class OpenRecorder final
{
public:
    OpenRecorder()
    {
        m_previous = TMisc::setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    ~OpenRecorder() { TMisc::setOpener(m_previous); }
    OpenRecorder(const OpenRecorder &) = delete;
    OpenRecorder &operator=(const OpenRecorder &) = delete;

    QList<QUrl> opened;

private:
    TMisc::Opener m_previous;
};
