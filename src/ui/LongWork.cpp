#include "LongWork.h"

#include "Placement.h"

#include "Formats.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>
#include <utility>

namespace LongWork {
namespace {

std::chrono::milliseconds &showAfter()
{
    static std::chrono::milliseconds wait {500};
    return wait;
}

// Often enough for the bar to move smoothly, seldom enough to cost nothing.
constexpr std::chrono::milliseconds RefreshEvery {100};

// The progress window: what the work does, the bar, the count and "Interrompi". It cannot
// be closed: the work ends or is stopped.
class ProgressWindow final : public QDialog
{
public:
    ProgressWindow(QWidget *parent, const QString &title, Status &status)
        : QDialog(parent)
        , m_status(status)
    {
        setObjectName(QStringLiteral("frmAvanzamento"));
        setWindowTitle(title);
        Placement::fixedWithoutButtons(this, 480, 150, Placement::Kind::Dialog);
        setWindowModality(Qt::ApplicationModal);
        m_doing = new QLabel(this);
        m_doing->setObjectName(QStringLiteral("lblFase"));
        m_doing->setGeometry(20, 16, 440, 22);
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("prbAvanzamento"));
        m_bar->setGeometry(20, 44, 440, 22);
        m_bar->setTextVisible(false);
        m_count = new QLabel(this);
        m_count->setObjectName(QStringLiteral("lblConteggio"));
        m_count->setGeometry(20, 72, 300, 22);
        m_stop = new QPushButton(QStringLiteral("Interrompi"), this);
        m_stop->setObjectName(QStringLiteral("btnInterrompi"));
        m_stop->setGeometry(340, 102, 120, 32);
        connect(m_stop, &QPushButton::clicked, this, [this] {
            m_status.requestStop();
            m_stop->setEnabled(false);
        });
        refresh();
    }

    void refresh()
    {
        const Status::Seen seen = m_status.seen();
        m_doing->setText(seen.doing);
        // Per mille: the bar's range is an int, the data may pass 2 GiB. Work that cannot
        // tell how far it is shows a bar that moves on its own.
        m_bar->setRange(0, seen.total > 0 ? 1000 : 0);
        m_bar->setValue(seen.total > 0 ? int(seen.done * 1000 / seen.total) : 0);
        m_count->setText(seen.total > 0
                ? QStringLiteral("%1 di %2").arg(bytesText(seen.done), bytesText(seen.total))
                : QString());
        m_stop->setEnabled(seen.stoppable && !m_status.stopRequested());
    }

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Esc would close a dialog; this one stays until the work ends.
        if (event->key() != Qt::Key_Escape)
            QDialog::keyPressEvent(event);
    }

private:
    Status &m_status;
    QLabel *m_doing;
    QProgressBar *m_bar;
    QLabel *m_count;
    QPushButton *m_stop;
};

} // namespace

void Status::set(const QString &doing, qint64 done, qint64 total, bool stoppable)
{
    const std::lock_guard lock(m_mutex);
    if (m_seen.doing != doing)
        m_seen.doing = doing;
    m_seen.done = done;
    m_seen.total = total;
    m_seen.stoppable = stoppable;
}

Status::Seen Status::seen() const
{
    const std::lock_guard lock(m_mutex);
    return m_seen;
}

void run(QWidget *parent, const QString &title, const std::function<void(Status &)> &work)
{
    Status status;
    std::exception_ptr failure;
    bool ended = false;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(status);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(thread.get(), &QThread::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    std::unique_ptr<ProgressWindow> window;
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &loop, [&] {
        window = std::make_unique<ProgressWindow>(parent, title, status);
        window->show();
        Placement::centreOnScreen(window.get());
        loop.quit(); // on again, now letting the user's input reach the progress window
    });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &loop, [&] {
        if (window)
            window->refresh();
    });
    thread->start();
    show.start(showAfter());
    refresh.start(RefreshEvery);
    while (!ended) {
        // Until the progress window stands, the user's clicks and keys wait (the other
        // windows must not take commands while the work runs); once it does, it keeps
        // them from the other windows itself.
        loop.exec(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    thread->wait();
    show.stop();
    refresh.stop();
    window.reset();
    if (failure)
        std::rethrow_exception(failure);
}

std::chrono::milliseconds setShowAfter(std::chrono::milliseconds wait)
{
    return std::exchange(showAfter(), wait);
}

QString bytesText(qint64 bytes)
{
    return Formats::bytes(bytes);
}

} // namespace LongWork
