#include "dictfixture.h"
#include "fakedesktopservices.h"

#include "app/formhint.h"
#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "compiler/dictionarybuilder.h"
#include "widgets/drawgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The hint of inflected forms in the window: shown for a form, gone for a headword, F4
// selects the offers in turn while the field and the lookup stay as typed.
class TestFormHint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void hintFollowsTheText_data();
    void hintFollowsTheText();
    void f4SelectsTheOffersInTurn();
    void narrowFieldShowsWhatFits();
    void hintIsReadable_data();
    void hintIsReadable();

private:
    QLabel *hintLabel(Side side) const;

    QTemporaryDir m_dir;
    Dictionary m_dict;
    FakeDesktopServices *m_services = nullptr;
    TfrmTremvik *m_window = nullptr;
};

void TestFormHint::initTestCase()
{
    QDir(m_dir.path()).mkpath(u"nv"_s);
    std::vector<SourceRow> rows;
    for (const auto &[pl, eo] : {std::pair{u"lato"_s, u"somero"_s},
                                 {u"las"_s, u"arbaro"_s},
                                 {u"pies"_s, u"hundo"_s},
                                 {u"psalm"_s, u"psalmo"_s},
                                 {u"rok"_s, u"jaro"_s},
                                 {u"kot"_s, u"kato"_s},
                                 {u"iść"_s, u"iri"_s},
                                 {u"dom"_s, u"domo"_s},
                                 {u"droga"_s, u"vojo"_s},
                                 {u"drogi"_s, u"multekosta"_s},
                                 {u"książka"_s, u"libro"_s},
                                 {u"pracować"_s, u"labori"_s},
                                 {u"szczęście"_s, u"feliĉo"_s}})
        rows.push_back({pl, eo, {}, {}});
    m_dict = buildDictionary(rows, u"forms"_s);
    fixture::writeDictionary(m_dir.filePath(u"nv"_s), m_dict);
}

void TestFormHint::init()
{
    m_services = new FakeDesktopServices;
    m_window = new TfrmTremvik(*m_services, m_dir.filePath(u"nv"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->resize(1100, 700); // room in the field for the whole hint
    QTRY_VERIFY(m_window->pnlpl->edtWord->width() > 300);
}

void TestFormHint::cleanup()
{
    delete m_window;
    delete m_services;
}

QLabel *TestFormHint::hintLabel(Side side) const
{
    // The label is looked for among the children of the word field, so the field must hold no
    // other QLabel.
    return m_window->panel(side)->edtWord->findChild<QLabel *>();
}

void TestFormHint::hintFollowsTheText_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::newRow("form") << Side::pl << u"psa"_s << u"→ pies  F4"_s;
    QTest::newRow("two headwords, the usual first") << Side::pl << u"lat"_s << u"→ rok, lato  F4"_s;
    QTest::newRow("suppletive") << Side::pl << u"szła"_s << u"→ iść  F4"_s;
    QTest::newRow("headword") << Side::pl << u"pies"_s << QString();
    QTest::newRow("no form") << Side::pl << u"xyz"_s << QString();
    QTest::newRow("esperanto") << Side::eo << u"hundojn"_s << u"→ hundo  F4"_s;
    QTest::newRow("esperanto verb") << Side::eo << u"iris"_s << u"→ iri  F4"_s;
    QTest::newRow("derived word says how") << Side::eo << u"laborado"_s << u"→ labori (-ad-)  F4"_s;
    QTest::newRow("without diacritics") << Side::pl << u"ksiazka"_s << u"→ książka  F4"_s;
    // A headword whose form is usually another word's: the lookup keeps drogi, the hint
    // offers droga first.
    QTest::newRow("headword read otherwise") << Side::pl << u"drogi"_s << u"→ droga, drogi  F4"_s;
    QTest::newRow("one abbreviated letter") << Side::pl << u"p"_s << QString();
}

void TestFormHint::hintFollowsTheText()
{
    QFETCH(Side, side);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QLineEdit *field = m_window->panel(side)->edtWord;
    field->setText(text);
    QCOMPARE(m_window->formHint(side)->text(), hint);
    // The label has to be hidden, not just blank, when there is nothing to offer. Its own text is
    // compared only while it is shown.
    QCOMPARE(hintLabel(side)->isVisible(), !hint.isEmpty());
    if (!hint.isEmpty())
        QCOMPARE(hintLabel(side)->text(), hint);
    // The lookup selects what it selects without the hint, and the text stays as typed.
    QCOMPARE(m_window->grid(side)->row(), lookupHeadwordRow(m_dict, side, text));
    QCOMPARE(field->text(), text);
    // Clearing the field has to remove a hint that the typed text brought up.
    field->clear();
    QVERIFY(!hintLabel(side)->isVisible());
}

void TestFormHint::f4SelectsTheOffersInTurn()
{
    QLineEdit *field = m_window->pnlpl->edtWord;
    field->setFocus();
    // Key events enter the text letter by letter, as a user does, so the lookup and the offers are
    // renewed after each letter.
    QTest::keyClicks(field, u"lat"_s);
    const int typedRow = m_window->pnlpl->dgd->row();
    QCOMPARE(typedRow, lookupHeadwordRow(m_dict, Side::pl, u"lat"));
    const int rok = int(lookupHeadwordRow(m_dict, Side::pl, u"rok"));
    const int lato = int(lookupHeadwordRow(m_dict, Side::pl, u"lato"));
    // There are two offers, so the third press comes back to the first.
    for (const int expected : {rok, lato, rok}) {
        QTest::keyClick(field, Qt::Key_F4);
        QCOMPARE(m_window->pnlpl->dgd->row(), expected);
        // F4 moves the selection without putting the headword into the field; otherwise the next
        // press would start from another text.
        QCOMPARE(field->text(), u"lat"_s);
    }
    // Another letter starts from the lookup and the first offer again: "lata" is the
    // plural of rok and of lato.
    QTest::keyClicks(field, u"a"_s);
    QCOMPARE(m_window->pnlpl->dgd->row(), int(lookupHeadwordRow(m_dict, Side::pl, u"lata")));
    // The last press before the new letter had chosen rok, so going on in turn would give lato.
    // Getting rok shows that the turn began again.
    QTest::keyClick(field, Qt::Key_F4);
    QCOMPARE(m_window->pnlpl->dgd->row(), rok);
    // Without offers F4 leaves the selection alone.
    field->setText(u"pies"_s);
    // Read after setText, because the lookup has already moved the row by then.
    const int pies = m_window->pnlpl->dgd->row();
    QTest::keyClick(field, Qt::Key_F4);
    QCOMPARE(m_window->pnlpl->dgd->row(), pies);
}

void TestFormHint::narrowFieldShowsWhatFits()
{
    // A field of about 150 pixels, as the window at its smallest has.
    QLineEdit *field = m_window->pnleo->edtWord;
    m_window->resize(m_window->minimumSize());
    for (int width = m_window->minimumWidth(); field->width() < 150; width += 10)
        m_window->resize(width, m_window->minimumHeight());
    QVERIFY2(field->width() < 200, qPrintable(QString::number(field->width())));
    field->setText(u"laborado"_s);
    const QString shown = hintLabel(Side::eo)->text();
    // The typed word keeps at least its last letters in view, and the first offer shows
    // whole with the key.
    const int shownWidth = hintLabel(Side::eo)->fontMetrics().horizontalAdvance(shown);
    QVERIFY2(shownWidth <= field->width() - 28, qPrintable(shown));
    QVERIFY2(shown.startsWith(u"→ labori "_s) && shown.endsWith(u"  F4"_s), qPrintable(shown));
    QCOMPARE(m_window->formHint(Side::eo)->text(), u"→ labori (-ad-)  F4"_s);
    QVERIFY(field->toolTip().endsWith(u"\n→ labori (-ad-)  F4"_s)); // the whole of it
    field->clear();
    QVERIFY(!field->toolTip().contains(u'→'));
    // A typed word as long as its offer: the offer still shows whole.
    QLineEdit *polish = m_window->pnlpl->edtWord;
    polish->setText(u"ksiazka"_s);
    const QString offer = hintLabel(Side::pl)->text();
    QVERIFY2(offer.startsWith(u"→ książka"_s) && offer.endsWith(u"  F4"_s),
             qPrintable(offer + u" in "_s + QString::number(polish->width())));
    // A long offer after a long word: the offer whole, its key left to the tool tip.
    polish->setText(u"szczescie"_s);
    const QString longOffer = hintLabel(Side::pl)->text();
    QVERIFY2(longOffer.startsWith(u"→ szczęście"_s), qPrintable(longOffer));
    QVERIFY(polish->toolTip().endsWith(u"\n→ szczęście  F4"_s));
}

void TestFormHint::hintIsReadable_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("base");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("white on dark") << QColor(Qt::white) << QColor(0x20, 0x20, 0x20);
    QTest::newRow("dark grey on light grey")
        << QColor(0x30, 0x30, 0x30) << QColor(0xe0, 0xe0, 0xe0);
    QTest::newRow("poor already") << QColor(0x80, 0x80, 0x80) << QColor(0xa0, 0xa0, 0xa0);
}

void TestFormHint::hintIsReadable()
{
    QFETCH(QColor, text);
    QFETCH(QColor, base);
    const QColor hint = readableHintColor(text, base);
    if (contrastRatio(text, base) >= 4.5) {
        QVERIFY2(contrastRatio(hint, base) >= 4.5, qPrintable(hint.name()));
        QVERIFY(hint != text); // dimmer than the text where there is room
    } else {
        QCOMPARE(hint, text);
    }
    // The window's own hint, against its field.
    QLineEdit *field = m_window->pnlpl->edtWord;
    field->setText(u"psa"_s);
    QVERIFY(contrastRatio(hintLabel(Side::pl)->palette().color(QPalette::WindowText),
                          field->palette().color(QPalette::Base)) >= 4.5);
}

QTEST_MAIN(TestFormHint)
#include "tst_formhint.moc"
