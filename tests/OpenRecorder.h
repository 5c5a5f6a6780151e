#pragma once

#include "TestSupport.h"

#include "desktop/TMisc.h"

#include <QList>
#include <QUrl>

// Records what would have been handed to the desktop; never opens anything.
class OpenRecorder final
{
public:
    QList<QUrl> opened;

private:
    ReplacedSeam<&TMisc::setOpener> m_seam {[this](const QUrl &url) {
        opened.append(url);
        return true;
    }};
};
