/*
 * A Qt Test suite that checks conventions the program's windows share. It covers the recorded
 * message boxes and their wording, how record commands report failures, focus colouring and
 * highlight frames, the hint strip, gradient backgrounds, Italian button texts, fixed date and
 * number formats, window object names, the Windows-1252 limit on every editable box, and the panel
 * that centres, shrinks or scrolls. Each slot builds its own widgets, drives them with events or
 * TestSupport helpers, and compares what results. initTestCase installs the Italian translation
 * once, before every other slot. Two slots work as a pair through the file-scope counter
 * lateModalChecks: the first registers a modal check and returns, and the second waits and
 * confirms the check never ran.
 */
#include "TestSupport.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "desktop/TfrmGuida.h"
#include "drivers/TfrmAllegaCartella.h"
#include "drivers/TfrmAnagrafica.h"
#include "drivers/TfrmExpAnagrafica.h"
#include "drivers/TfrmFerie.h"
#include "drivers/TfrmServizio.h"
#include "drivers/TfrmTrasferte.h"
#include "drivers/TfrmTrovaAnagrafica.h"
#include "sheets/TfrmCalendario.h"
#include "sheets/TfrmExpFogli.h"
#include "sheets/TfrmFogliAperti.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "sheets/TfrmLogo.h"
#include "sheets/TfrmTrovaFogli.h"
#include "storage/records/Cp1252.h"
#include "ui/CommandPicture.h"
#include "ui/DesktopStyle.h"
#include "ui/FocusHighlight.h"
#include "ui/Formats.h"
#include "ui/GradientWidget.h"
#include "ui/HintStrip.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"
#include "ui/Translation.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Grabs the widget into an image and reads its middle pixel; the boxes measured here are empty, so
// that pixel shows their background colour.
QColor centreColour(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A record view whose Nuovo and record display throw what the test asks for.
class ThrowingView final : public RecordView<TRecFoglio>
{
public:
    // Both showFields and startNew call this, so each step sets it to throw the failure under
    // test; left unset, calling it would throw std::bad_function_call.
    std::function<void()> fail;

    // The label is owned by m_display, so it lives exactly as long as the view.
    QLabel *positionDisplay() const override { return m_display.get(); }
    void showFields(const TRecFoglio &) override { fail(); }
    TRecFoglio recordFromBoxes() const override { return {}; }
    bool refuseIncomplete() override { return false; }
    void startNew(qint64) override { fail(); }

private:
    std::unique_ptr<QLabel> m_display = std::make_unique<QLabel>();
};

} // namespace

class TestWindowConventions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recorderCapturesKindTextAndAnswers();
    void archiveAccessTextHasItsBlankLine();
    void recordGuardReportsOnlyExpectedFailures();
    void focusColours();
    void highlightFrameFollowsFocus();
    void hintStrip();
    void gradientRunsTopToBottom();
    void italianStandardButtons();
    void formatsIgnoreSystemLocale();
    void commandPictureClicks();
    void everyWindowIsNamedAfterItsClass();
    void everyBoxTakesOnlyWhatTheArchivesStore();
    void modalCheckWithoutAModal();
    void modalCheckEndsWithItsTest();
    void panelCentresShrinksOrScrolls();
};

namespace {
// Counts runs of the check registered in modalCheckWithoutAModal. It sits at file scope so it
// outlives that slot and modalCheckEndsWithItsTest can read it.
int lateModalChecks = 0;
}

void TestWindowConventions::initTestCase()
{
    // Runs once before all other slots; italianStandardButtons expects the translated texts
    // "Annulla" and "Sì" that this installs.
    Translation::installItalian(*QCoreApplication::instance());
}

void TestWindowConventions::recorderCapturesKindTextAndAnswers()
{
    // While it lives, the recorder captures messages instead of showing them. The nested block
    // below shows that a newer recorder takes over and the older one returns when it is destroyed.
    Messages::Recorder recorder;
    // Queues a single answer: the first ask consumes it and returns false.
    recorder.setNextAnswer(Messages::Answer::No);
    QVERIFY(!Messages::ask(nullptr, QStringLiteral("Vuoi aprire il file?")));
    QVERIFY(Messages::ask(nullptr, QStringLiteral("Ancora?"))); // empty queue answers Yes
    Messages::warning(nullptr, QStringLiteral("Attenzione"));
    Messages::generalError(nullptr, QStringLiteral("Unable to write to /x"));

    // Four messages were raised: two questions, then the warning at index 2, then the general
    // error, which is last.
    QCOMPARE(recorder.shown().size(), 4);
    QCOMPARE(recorder.shown()[0].kind, Messages::Kind::Question);
    QCOMPARE(recorder.shown()[2].kind, Messages::Kind::Warning);
    QCOMPARE(recorder.last().kind, Messages::Kind::GeneralError);
    QCOMPARE(recorder.last().text, QStringLiteral("Unable to write to /x"));

    {
        Messages::Recorder inner;
        Messages::plain(nullptr, QStringLiteral("dentro"));
        // A count of 1 shows the inner recorder starts empty and does not see the outer one's four
        // messages.
        QCOMPARE(inner.shown().size(), 1);
    }
    // The outer recorder is back in place once the inner one is gone.
    Messages::plain(nullptr, QStringLiteral("fuori"));
    QCOMPARE(recorder.last().text, QStringLiteral("fuori"));
}

void TestWindowConventions::archiveAccessTextHasItsBlankLine()
{
    const QString text = Messages::archiveAccessText();
    // The paragraphs are separated by the pairs "\n\r", line feed before carriage return, twice
    // over; the test pins exactly that order at both ends.
    QVERIFY(text.startsWith(
        QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r")));
    QVERIFY(text.endsWith(QStringLiteral("\n\r\n\rAccertarsi di possedere i privilegi di "
                                         "scrittura nella cartella di installazione del "
                                         "programma.")));
}

void TestWindowConventions::recordGuardReportsOnlyExpectedFailures()
{
    // The block writes one empty sheet record and closes the archive before the commands run, so
    // the archive holds a record for them to use.
    TempProgramFolder folder;
    {
        SheetArchive archive;
        archive.append(TRecFoglio {});
        archive.close();
    }
    Messages::Recorder messages;
    ThrowingView view;
    QWidget window;
    // Although Warning is passed as the setup's message kind, the asserts below expect reported
    // failures to come out as Kind::Error.
    RecordCommands<TRecFoglio> records(
        view, &window, {RecordCommandSetup::NewRecord::Counted, Messages::Kind::Warning});

    // What a command may meet is reported as the archive failure it looks like to the user...
    view.fail = [] { throw NumberingBaseError("base"); };
    // NumberingBaseError here comes from startNew; it is reported, not rethrown.
    records.cmdNuovoClick();
    view.fail = [] { throw ArchiveError("read"); };
    records.cmdPrimoClick();
    // Both failures, the numbering-base one and the ArchiveError from showFields, produce one
    // message each, both showing archiveAccessText.
    QCOMPARE(messages.shown().size(), 2);
    for (const Messages::Recorder::Shown &shown : messages.shown()) {
        QCOMPARE(shown.kind, Messages::Kind::Error);
        QCOMPARE(shown.text, Messages::archiveAccessText());
    }
    // ...unless the failure carries its own words, as a server that cannot be reached does...
    messages.clear();
    const QString unreachable
        = QStringLiteral("Impossibile raggiungere l'archivio sul server s: motivo");
    // The lambda captures by reference; unreachable stays alive until the end of the slot, past
    // every call that uses it.
    view.fail = [&] { throw ArchiveNoticeError(unreachable); };
    records.cmdPrimoClick();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Error);
    QCOMPARE(messages.last().text, unreachable);

    // ...a fault of the program is not.
    messages.clear();
    view.fail = [] { throw std::logic_error("bug"); };
    // A std::logic_error passes straight out of the command, from Nuovo as well as from a
    // navigation command, and no message is recorded.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, records.cmdNuovoClick());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, records.cmdUltimoClick());
    QVERIFY(messages.isEmpty());
}

void TestWindowConventions::focusColours()
{
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    // Moved 40 pixels down so the two boxes do not overlap and each can be grabbed on its own.
    second->move(0, 40);
    FocusHighlight::colourOnFocus(first);
    FocusHighlight::colourOnFocus(second);
    window.show();
    // Focus only reaches widgets in the active window; without this, setFocus would change nothing
    // the grabs could see.
    QApplication::setActiveWindow(&window);

    const QColor yellow(0xFF, 0xFF, 0x00);
    const QColor aliceBlue(0xF0, 0xF8, 0xFF);
    // AliceBlue is the colour of a box without focus, and yellow the colour of the box that has
    // it.
    QCOMPARE(centreColour(second), aliceBlue); // before any focus
    first->setFocus();
    // QTRY_COMPARE retries because the focus change and the repaint arrive through the event loop.
    QTRY_COMPARE(centreColour(first), yellow);
    second->setFocus();
    QTRY_COMPARE(centreColour(second), yellow);
    QCOMPARE(centreColour(first), aliceBlue);
}

void TestWindowConventions::highlightFrameFollowsFocus()
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("txtConducente"));
    box->setGeometry(20, 20, 200, 24);
    auto *other = new QLineEdit(&window);
    other->setGeometry(20, 80, 200, 24);
    // For a box named txtConducente, frameName gives effConducente, as the first comparison below
    // confirms.
    QFrame *frame = FocusHighlight::frameBehind(box, FocusHighlight::frameName(box));
    window.show();
    QApplication::setActiveWindow(&window);

    QCOMPARE(frame->objectName(), QStringLiteral("effConducente"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!frame->isVisible());
    box->setFocus();
    QTRY_VERIFY(frame->isVisible());
    QVERIFY(frame->geometry().contains(box->geometry()));
    other->setFocus();
    QTRY_VERIFY(!frame->isVisible());
    // The box is moved while its frame is hidden, and the frame still ends up around the box's new
    // geometry.
    box->move(40, 40);
    QVERIFY(frame->geometry().contains(box->geometry()));
}

void TestWindowConventions::hintStrip()
{
    QWidget window;
    window.resize(400, 300);
    auto *panel = new QWidget(&window);
    panel->setGeometry(0, 0, 400, 250);
    auto *label = new QLabel(QStringLiteral("Targa:"), panel);
    label->setGeometry(10, 10, 80, 20);
    auto *box = new QLineEdit(panel);
    box->setGeometry(100, 10, 100, 20);
    auto *command = new QPushButton(QStringLiteral("Salva"), panel);
    command->setGeometry(10, 100, 80, 30);
    auto *strip = new QLabel(QStringLiteral("Pronto"), &window);
    strip->setGeometry(0, 250, 400, 50);

    // The strip label shows the hints. Only the command gets a hint; the panel and the window are
    // backgrounds, and moving over a bare background clears the text.
    auto *hints = new HintStrip(strip);
    hints->setHint(command, QStringLiteral("Salva la scheda."));
    hints->addBackground(panel);
    hints->addBackground(&window);
    window.show();

    hover(command, {5, 5});
    QCOMPARE(strip->text(), QStringLiteral("Salva la scheda."));
    // Over a label or a box (the move reaches the panel too): unchanged.
    hover(label, {5, 5});
    QCOMPARE(strip->text(), QStringLiteral("Salva la scheda."));
    // The point (105, 15) in panel coordinates lies inside the box, which spans x 100 to 200 and y
    // 10 to 30. Sending the move to the panel checks that a background does not clear the hint
    // while the pointer is over one of its children.
    QMouseEvent overBox(QEvent::MouseMove, QPointF(105, 15), panel->mapToGlobal(QPoint(105, 15)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &overBox);
    QCOMPARE(strip->text(), QStringLiteral("Salva la scheda."));
    // Over the bare panel: emptied.
    hover(panel, {300, 200});
    QCOMPARE(strip->text(), QString());
}

void TestWindowConventions::gradientRunsTopToBottom()
{
    GradientWidget widget(Colours::SheetBlue, Colours::White);
    widget.resize(100, 200);
    auto *panel = new QWidget;
    widget.centre(panel, {40, 40});
    widget.show();
    QTRY_VERIFY(widget.isVisible());
    const QImage image = widget.grab().toImage();
    // The top row should be SheetBlue; a tolerance of 2 allows for rounding in the gradient.
    const QColor top = image.pixelColor(2, 0);
    QVERIFY(qAbs(top.red() - Colours::SheetBlue.red()) <= 2);
    QVERIFY(qAbs(top.blue() - Colours::SheetBlue.blue()) <= 2);
    // The bottom row, y = 199 of 200, must be close to white.
    QVERIFY(image.pixelColor(2, 199).lightness() > 245);
    // The 40 by 40 panel is centred in 100 by 200: x = (100 − 40) / 2 = 30 and y = (200 − 40) / 2
    // = 80.
    QCOMPARE(panel->geometry(), QRect(30, 80, 40, 40));
}

void TestWindowConventions::italianStandardButtons()
{
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Sì"));
    QCOMPARE(box.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("No"));

    // Without the old stock icons some desktops still put on OK and Cancel, as on a desktop
    // whose theme asks for them.
    class IconsOnButtons final : public QProxyStyle
    {
    public:
        // Answers 1 to the button-icon hint to mimic a desktop theme that asks for icons, and
        // defers every other hint to the base style.
        int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                      QStyleHintReturn *data) const override
        {
            return hint == SH_DialogButtonBox_ButtonsHaveIcons
                       ? 1
                       : QProxyStyle::styleHint(hint, option, widget, data);
        }
    };
    const std::unique_ptr<QStyle> withIcons = std::make_unique<IconsOnButtons>();
    const std::unique_ptr<QStyle> ours(DesktopStyle::create(new IconsOnButtons));
    // Under the plain proxy, OK and Cancel carry icons; under the style from DesktopStyle::create,
    // every button's icon must be null.
    for (QStyle *style : {withIcons.get(), ours.get()}) {
        QDialogButtonBox plain;
        plain.setStyle(style);
        plain.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        for (QAbstractButton *button : plain.buttons())
            QCOMPARE(button->icon().isNull(), style == ours.get());
    }
}

void TestWindowConventions::formatsIgnoreSystemLocale()
{
    // The date is day/month/year with zero padding and slashes, whatever the system locale.
    QCOMPARE(Formats::date(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    QCOMPARE(Formats::parseDate(QStringLiteral("31/12/2026")), QDate(2026, 12, 31));
    // The ISO form is rejected rather than read as a date.
    QVERIFY(!Formats::parseDate(QStringLiteral("2026-12-31")).isValid());
    // The number uses a decimal comma and no thousands separator: 1234.5 with 2 decimals gives
    // "1234,50".
    QCOMPARE(Formats::number(1234.5, 2), QStringLiteral("1234,50"));
    // The default QLocale in this run is also expected to use a decimal comma.
    QCOMPARE(QLocale().toString(12.5, 'f', 1), QStringLiteral("12,5"));
}

void TestWindowConventions::commandPictureClicks()
{
    int clicks = 0;
    CommandPicture picture(
        QStringLiteral("cmdSalva"), QStringLiteral("Salva"),
        [](QPainter &p, const QRectF &r) { p.fillRect(r, Qt::blue); }, nullptr);
    connect(&picture, &QAbstractButton::clicked, [&] { ++clicks; });
    picture.resize(64, 64);
    picture.show();
    // QTest clicks at the widget's centre by default; a single click must emit clicked exactly
    // once.
    QTest::mouseClick(&picture, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QCOMPARE(picture.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(picture.objectName(), QStringLiteral("cmdSalva"));
}

void TestWindowConventions::everyWindowIsNamedAfterItsClass()
{
    TempProgramFolder folder;
    // login and sheets are declared before windows, so they are destroyed after the windows that
    // are built from them.
    TfrmPassword login;
    TfrmFogli_Servizio sheets(nullptr);
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TfrmAvvio>());
    windows.push_back(std::make_unique<TfrmCambiaPassword>(&login));
    windows.push_back(std::make_unique<TfrmGuida>());
    windows.push_back(std::make_unique<TfrmInfo>());
    windows.push_back(std::make_unique<TfrmSplash>());
    windows.push_back(std::make_unique<TfrmCodFisc>());
    windows.push_back(std::make_unique<TfrmPartitaIva>());
    windows.push_back(std::make_unique<TfrmCarta>());
    windows.push_back(std::make_unique<TfrmIban>());
    windows.push_back(std::make_unique<TfrmAnagrafica>(nullptr));
    windows.push_back(std::make_unique<TfrmCalendario>(&sheets, &sheets));
    windows.push_back(std::make_unique<TfrmFogliAperti>(&sheets));
    // These two are checked against literal names; every window in the vector is compared with its
    // own class name from the meta-object.
    QCOMPARE(login.objectName(), QStringLiteral("TfrmPassword"));
    QCOMPARE(sheets.objectName(), QStringLiteral("TfrmFogli_Servizio"));
    for (const auto &window : windows)
        QCOMPARE(window->objectName(), QString::fromLatin1(window->metaObject()->className()));
}

// The archives hold Windows-1252: no box may take, by typing or by pasting, a character
// that would be stored as "?". Every editable box of every window that has boxes.
void TestWindowConventions::everyBoxTakesOnlyWhatTheArchivesStore()
{
    TempProgramFolder folder;
    QWidget home;
    TfrmPassword login;
    // sheets and drivers take home as parent; the other windows below are built from them.
    TfrmFogli_Servizio sheets(&home);
    TfrmAnagrafica drivers(&home);
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TfrmCambiaPassword>(&login));
    windows.push_back(std::make_unique<TfrmCodFisc>());
    windows.push_back(std::make_unique<TfrmPartitaIva>());
    windows.push_back(std::make_unique<TfrmCarta>());
    windows.push_back(std::make_unique<TfrmIban>());
    windows.push_back(std::make_unique<TfrmCalendario>(&sheets, &sheets));
    windows.push_back(std::make_unique<TfrmFogliAperti>(&sheets));
    windows.push_back(std::make_unique<TfrmTrovaFogli>(&sheets));
    windows.push_back(std::make_unique<TfrmLogo>(&sheets));
    windows.push_back(std::make_unique<TfrmExpFogli>(&sheets));
    windows.push_back(std::make_unique<TfrmTrovaAnagrafica>(&sheets, &sheets));
    windows.push_back(std::make_unique<TfrmTrovaAnagrafica>(&drivers));
    windows.push_back(std::make_unique<TfrmAllegaCartella>(&drivers));
    windows.push_back(std::make_unique<TfrmFerie>(&drivers));
    windows.push_back(std::make_unique<TfrmServizio>(&drivers));
    windows.push_back(std::make_unique<TfrmTrasferte>(&drivers));
    windows.push_back(std::make_unique<TfrmExpAnagrafica>(&drivers));
    QList<QWidget *> all = {&login, &sheets, &drivers};
    for (const auto &window : windows)
        all.append(window.get());

    int letterBoxes = 0;
    for (QWidget *window : std::as_const(all)) {
        // findChildren searches recursively, so boxes nested inside panels are covered too.
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            // Read-only boxes are skipped, and so are the line edits inside spin boxes.
            if (box->isReadOnly() || qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
                continue;
            const QString where = window->objectName() + u'/' + box->objectName();
            box->clear();
            // Typing one letter tells which boxes accept letters. Boxes that refuse it must stay
            // empty in every letter case below, and letterBoxes is counted so the test cannot pass
            // with no letter boxes at all.
            typeText(box, QStringLiteral("a"));
            const bool takesLetters = !box->text().isEmpty();
            letterBoxes += takesLetters;

            // Marks the code page lacks come off; what it cannot hold at all stays out.
            const QList<std::pair<QString, QString>> typed = {
                {QString::fromUtf16(u"Șł"), QStringLiteral("sl")},
                {QString::fromUtf16(u"xд😀→y"), QStringLiteral("xy")},
                {QString::fromUtf16(u"è€"), QString::fromUtf16(u"è€")},
            };
            for (const auto &[keys, shown] : typed) {
                box->clear();
                typeText(box, keys);
                // Cp1252::encode would write "?" for a character the code page cannot hold, so no
                // "?" may appear.
                QVERIFY2(!Cp1252::encode(box->text()).contains('?'), qPrintable(where));
                QVERIFY2(box->text().toLower() == (takesLetters ? shown : QString()),
                    qPrintable(where + u' ' + box->text()));
            }
            box->clear();
            // insert bypasses key events, as a paste does; for letter boxes, "Ș" must arrive as a
            // plain S.
            box->insert(QString::fromUtf16(u"Ștefan д😀"));
            QVERIFY2(!Cp1252::encode(box->text()).contains('?'), qPrintable(where));
            QVERIFY2(!takesLetters || box->text().startsWith(u'S', Qt::CaseInsensitive),
                qPrintable(where + u' ' + box->text()));

            // Every box is one line: a pasted line break, a NUL or a tab never gets in.
            box->clear();
            // QStringLiteral keeps the embedded NUL, so the pasted text carries CR, LF, NUL and
            // tab; none may survive as a control character.
            box->insert(QStringLiteral("Rossi\r\nMario\0X\t12\n"));
            for (QChar ch : box->text())
                QVERIFY2(ch.category() != QChar::Other_Control, qPrintable(where));
        }
    }
    QVERIFY(letterBoxes > 0);
}

void TestWindowConventions::modalCheckWithoutAModal()
{
    // No modal window opens before this test returns: the check must not run afterwards,
    // when `local` is gone.
    int local = 0;
    // The lambda captures local by reference and is never called before this slot returns.
    whenModalOpens([&local](QWidget *) {
        ++local;
        // Raising the file-scope counter lets the next slot detect a call that comes after this
        // slot has ended.
        ++lateModalChecks;
    });
}

void TestWindowConventions::modalCheckEndsWithItsTest()
{
    // Waits 300 ms while processing events, giving any leftover check a chance to run. Qt Test
    // runs slots in declaration order, so this follows modalCheckWithoutAModal.
    QTest::qWait(300);
    QCOMPARE(lateModalChecks, 0);
}

void TestWindowConventions::panelCentresShrinksOrScrolls()
{
    GradientWidget window;
    auto *panel = new QWidget;
    auto *top = new QLineEdit(panel);
    top->setGeometry(10, 10, 100, 24);
    top->setFont(QFont(QStringLiteral("Verdana"), 12));
    auto *caption = new QLabel(QStringLiteral("Didascalia:"), panel);
    caption->setGeometry(10, 40, 120, 16);
    caption->setFont(QFont(QStringLiteral("Verdana"), 8));
    auto *bottom = new QLineEdit(panel);
    bottom->setGeometry(880, 650, 100, 24);
    // The design size is 995 by 692; every expected size below is derived from it.
    window.centre(panel, QSize(995, 692));
    // The scroll bars are found by object name and must both exist before any resizing.
    auto *across = window.findChild<QScrollBar *>(QStringLiteral("scrOrizzontale"));
    auto *down = window.findChild<QScrollBar *>(QStringLiteral("scrVerticale"));
    QVERIFY(across && down);
    const auto atDesignSize = [&] {
        QCOMPARE(panel->size(), QSize(995, 692));
        QCOMPARE(top->geometry(), QRect(10, 10, 100, 24));
        QCOMPARE(bottom->geometry(), QRect(880, 650, 100, 24));
        QCOMPARE(top->font().pointSizeF(), 12.0);
        QCOMPARE(caption->font().pointSizeF(), 8.0);
    };

    // Room enough: centred at its design size, no bars; the window may be made smaller.
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Centring at design size: x = (1200 − 995) / 2 = 102.5, giving 102, and y = (800 − 692) / 2 =
    // 54.
    QCOMPARE(panel->pos(), QPoint(102, 54));
    QVERIFY(!across->isVisible() && !down->isVisible());
    atDesignSize();
    // The minimum size hint is below the design height, so the window can be resized smaller than
    // the panel.
    QVERIFY(window.minimumSizeHint().height() < 692);

    // A laptop at 125 %: the panel shrinks to fit, places and fonts together, and needs no
    // bars; text already at 8 points stays there.
    window.resize(1093, 590);
    QVERIFY(!across->isVisible() && !down->isVisible());
    QVERIFY(window.rect().contains(panel->geometry()));
    QCOMPARE(panel->height(), 590);
    // The scale is 590 / 692 ≈ 0.8526, and the width becomes about 848, which fits in 1093 without
    // bars.
    const qreal scale = 590.0 / 692;
    // The edges are scaled and rounded, then the width and height taken as differences: left 750,
    // top 554, right 836, bottom 575, giving the rectangle (750, 554, 86, 21).
    QCOMPARE(bottom->geometry(),
        QRect(qRound(880 * scale), qRound(650 * scale), qRound(980 * scale) - qRound(880 * scale),
            qRound(674 * scale) - qRound(650 * scale)));
    // The top box's 12-point font becomes about 10.23 points, while the 8-point caption does not
    // shrink below 8.
    QVERIFY(qAbs(top->font().pointSizeF() - 12 * scale) < 0.01);
    QCOMPARE(caption->font().pointSizeF(), 8.0);

    // Back on a large screen, everything stands as drawn again.
    window.resize(1200, 800);
    atDesignSize();

    // Smaller than the floor: the panel shrinks no further and the bars reach the rest; the
    // focus brings its box into view.
    window.resize(700, 500);
    // The floor is 80 % of the design size: 995 × 0.8 = 796, and 692 × 0.8 = 553.6, rounded to
    // 554. At 700 by 500, the bars must appear.
    QCOMPARE(panel->size(), QSize(796, 554));
    QVERIFY(across->isVisible() && down->isVisible());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bottom->setFocus();
    // The box's rectangle, mapped into window coordinates, must lie fully inside the window once
    // focus has scrolled it into view.
    const QRect shown = QRect(bottom->mapTo(&window, QPoint()), bottom->size());
    QVERIFY(window.rect().contains(shown));
    QVERIFY(down->value() > 0);
    top->setFocus();
    // Focusing the top box scrolls the vertical bar back to its start.
    QCOMPARE(down->value(), 0);
    across->setValue(across->maximum());
    // At the horizontal maximum, the panel's right edge meets the visible area, which is the
    // window width minus the vertical bar.
    QCOMPARE(panel->x() + 796, 700 - down->width());
}

QTEST_MAIN(TestWindowConventions)
#include "tst_windowconventions.moc"
