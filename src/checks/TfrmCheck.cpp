/*
 * Builds the window that all four checks share and runs its one action. The constructor reads a
 * Setup, names each widget, applies the box's length, key, letter and paste rules, sizes the box
 * from maxLength, and wires Enter and both buttons; buildLayout then puts the heading above a
 * grid. When the window is first shown by the program, not by the window system, it centres itself
 * and focuses the box. Controlla passes the box text to the Setup's judge, shows the answer, and
 * then either accepts the dialog or puts focus back in the box.
 */
#include "TfrmCheck.h"

#include "ui/MessageBox.h"
#include "ui/Placement.h"
#include "ui/TextEntry.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Enter in the box presses "Controlla": the code typed, the check is the next thing wanted.
class EnterPresses final : public QObject
{
public:
    // The filter is parented to the box, so it is deleted along with it; the button pointer is
    // only borrowed.
    EnterPresses(QLineEdit *box, QPushButton *next)
        : QObject(box)
        , m_next(next)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        m_next->click();
        // Returning true stops the key reaching the box, so it cannot also travel up to the
        // dialog's own Enter handling.
        return true;
    }

private:
    QPushButton *m_next;
};

// Fixed-pitch bold 20 pt, so every character of a code takes the same width; the TypeWriter hint
// asks for a fixed-pitch fallback if the named family is missing.
QFont codeFont()
{
    QFont font(QStringLiteral("Courier New"), 20, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

TfrmCheck::TfrmCheck(const Setup &setup, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_judge(setup.judge)
    , m_imgLogo(new CheckHeading(setup.heading, setup.emblem, this))
    , m_lblTitolo(new QLabel(setup.title, this))
    , m_box(new QLineEdit(this))
    , m_btnControlla(new QPushButton(QStringLiteral("Controlla"), this))
    , m_btnChiudi(new QPushButton(QStringLiteral("Chiudi"), this))
{
    setWindowTitle(setup.caption);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_box->setObjectName(setup.boxName);
    m_btnControlla->setObjectName(QStringLiteral("btnControlla"));
    m_btnChiudi->setObjectName(QStringLiteral("btnChiudi"));

    TextEntry::limitTyping(m_box, setup.maxLength);
    TextEntry::cleanPasted(m_box, setup.pasted);
    m_box->setFont(codeFont());
    // A run of maxLength 'W's is taken as the widest text the box can hold, measured with the
    // box's own font, which is why setFont comes first; e.g. a fiscal code's 16 W's, plus 24
    // pixels of room.
    const QString widest(setup.maxLength, QLatin1Char('W'));
    m_box->setTextMargins(4, 1, 4, 1);
    m_box->setFixedWidth(m_box->fontMetrics().horizontalAdvance(widest) + 24);
    new EnterPresses(m_box, m_btnControlla);
    if (setup.keys == Keys::DigitsOnly)
        TextEntry::digitsOnlyKeys(m_box);
    if (setup.letters == Letters::UpperCaseWhileTyping)
        TextEntry::upperCaseWhileTyping(m_box);

    connect(m_btnControlla, &QPushButton::clicked, this, &TfrmCheck::btnControllaClick);
    connect(m_btnChiudi, &QPushButton::clicked, this, &TfrmCheck::btnChiudiClick);
    buildLayout();
}

void TfrmCheck::buildLayout()
{
    QFont titleFont(QStringLiteral("Verdana"), 9);
    m_lblTitolo->setFont(titleFont);
    for (QPushButton *button : {m_btnControlla, m_btnChiudi}) {
        button->setFont(titleFont);
        button->setFixedWidth(110);
        button->setCursor(Qt::PointingHandCursor);
    }

    auto *body = new QGridLayout;
    body->setContentsMargins(18, 14, 18, 16);
    body->setHorizontalSpacing(12);
    body->setVerticalSpacing(10);
    body->addWidget(m_lblTitolo, 0, 0, 1, 2);
    body->addWidget(m_box, 1, 0, Qt::AlignVCenter);
    body->addWidget(m_btnControlla, 1, 1, Qt::AlignVCenter | Qt::AlignRight);
    body->addWidget(m_btnChiudi, 2, 1, Qt::AlignRight);
    body->setColumnStretch(0, 1);

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(m_imgLogo);
    window->addLayout(body);
    // SetFixedSize fixes the dialog at the layout's size hint, so the user cannot resize it.
    window->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmCheck::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, e.g. on restore after minimising; only
    // the show started by the program recentres and refocuses.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCheck::FormShow()
{
    Placement::centreOnScreen(this);
    m_box->setFocus(Qt::OtherFocusReason);
}

void TfrmCheck::btnControllaClick()
{
    // The judge gets the box text exactly as it stands, untrimmed.
    const CheckVerdict verdict = m_judge(m_box->text());
    switch (verdict.outcome) {
    case CheckVerdict::Outcome::Valid:
        Messages::information(this, verdict.text);
        break;
    case CheckVerdict::Outcome::Invalid:
    // Refused looks the same as Invalid to the user; only closesWindow() treats them differently.
    case CheckVerdict::Outcome::Refused:
        Messages::warning(this, verdict.text);
        break;
    }
    // accept() ends exec() with Accepted; after a Refused verdict the dialog stays open and the
    // cursor returns to the box for a correction.
    if (verdict.closesWindow())
        accept();
    else
        m_box->setFocus(Qt::OtherFocusReason);
}

void TfrmCheck::btnChiudiClick()
{
    // Ends exec() with Rejected without running any check.
    reject();
}
