#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

// Another program changing an archive under a running command: for its lifetime a second
// thread cuts the file to a few records and puts the whole content back, over and over, as a
// backup copied over the file or a sync tool would.
class ArchiveShrinker final
{
public:
    explicit ArchiveShrinker(const QString &path)
        : m_path(path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_content = file.readAll();
        m_thread = std::thread([this] { run(); });
    }
    ~ArchiveShrinker()
    {
        m_stop = true;
        m_thread.join();
        // Whole again for whatever the test does next.
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(m_content);
    }
    ArchiveShrinker(const ArchiveShrinker &) = delete;
    ArchiveShrinker &operator=(const ArchiveShrinker &) = delete;

private:
    void run()
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadWrite))
            return;
        while (!m_stop) {
            file.resize(m_content.size() / 50);
            std::this_thread::yield();
            file.seek(0);
            file.write(m_content);
            file.flush();
        }
    }

    QString m_path;
    QByteArray m_content;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};
