// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/atspi.hpp"
#include "widgets/atspigaps.hpp"
#include "widgets/privatexmain.hpp"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <vector>

using namespace calvenor;
namespace gaps = calvenor::ui::atspigaps;

// Each gap of Qt's AT-SPI bridge that a piece of atspigaps fills, as a screen reader on the accessibility
// bus sees it: still there on Qt's own path while its fence is on (the day Qt mends it this fails: the
// piece and its fence go), and filled by the piece.
class AtSpiGapsTest : public QObject {
    Q_OBJECT

public:
    enum Gap { NameText, DescriptionText, ExpandedState, SelectedState };
    Q_ENUM(Gap)

private slots:
    void initTestCase();
    void gapOnQtsPath_data() { rows(); }
    void gapOnQtsPath();
    void gapFilled_data() { rows(); }
    void gapFilled();

public slots:
    void record(const QDBusMessage& m) {
        const QVariantList args = m.arguments();
        if (args.size() < 4) return;
        m_events.push_back({m.member(), args[0].toString(), args[3].value<QDBusVariant>().variant()});
    }

private:
    struct Event {
        QString member, kind;
        QVariant data;
    };
    static void rows();
    // Makes the gap's change: a new name or description (Qt sends its event), or the state that changed.
    QAccessible::State change(Gap gap, const QString& text);
    // The events of one kind that came before a sentinel sent after them.
    std::vector<Event> eventsUpToSentinel(const QString& kind);
    bool sentinelSeen();

    QDBusConnection m_listener{QString()};
    std::vector<Event> m_events;
    QWidget m_window;
    QLineEdit* m_box = nullptr;
    QPushButton* m_button = nullptr;
    int m_sentinels = 0;
};

namespace {

QString kindOf(AtSpiGapsTest::Gap gap) {
    switch (gap) {
    case AtSpiGapsTest::NameText:
        return QStringLiteral("accessible-name");
    case AtSpiGapsTest::DescriptionText:
        return QStringLiteral("accessible-description");
    case AtSpiGapsTest::ExpandedState:
        return QStringLiteral("expanded");
    case AtSpiGapsTest::SelectedState:
        return QStringLiteral("selected");
    }
    return {};
}

const QString newText = QStringLiteral("新的文字");

} // namespace

void AtSpiGapsTest::rows() {
    QTest::addColumn<Gap>("gap");
    QTest::addColumn<bool>("fenced");
    QTest::newRow("name change without its text") << NameText << gaps::propertyChangeWithoutText;
    QTest::newRow("description change without its text") << DescriptionText << gaps::propertyChangeWithoutText;
    QTest::newRow("expanded state dropped") << ExpandedState << gaps::expandedStateDropped;
    QTest::newRow("selected state dropped") << SelectedState << gaps::selectedStateDropped;
}

// A listener on the accessibility bus as a screen reader registers one, then Qt's bridge there: the bridge
// asks the registry what is listened for as it connects, which it does once events are handled.
void AtSpiGapsTest::initTestCase() {
    ui::registerAtSpiTypes();
    const QDBusMessage where = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
        QDBus::Block, 10000);
    QCOMPARE(where.type(), QDBusMessage::ReplyMessage);
    m_listener = QDBusConnection::connectToBus(where.arguments().value(0).toString(), QStringLiteral("listener"));
    QVERIFY(m_listener.isConnected());
    for (const char* event : {"object:text-changed", "object:property-change", "object:state-changed"}) {
        QDBusMessage listen = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                             QStringLiteral("/org/a11y/atspi/registry"),
                                                             QStringLiteral("org.a11y.atspi.Registry"),
                                                             QStringLiteral("RegisterEvent"));
        listen << QString::fromLatin1(event);
        QCOMPARE(m_listener.call(listen, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
    }
    for (const char* member : {"TextChanged", "PropertyChange", "StateChanged"})
        QVERIFY(m_listener.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                                   QLatin1String(member), this, SLOT(record(QDBusMessage))));
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);

    auto* layout = new QVBoxLayout(&m_window);
    layout->addWidget(m_box = new QLineEdit);
    layout->addWidget(m_button = new QPushButton(QStringLiteral("图像")));
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    // Qt's bridge sends only what someone listens for, once the registry has told it.
    QTRY_VERIFY_WITH_TIMEOUT(sentinelSeen(), 20000);
}

// Sends a text event, which Qt's bridge has always sent right, and whether it came back (a second at most):
// the events sent before it have then come too.
bool AtSpiGapsTest::sentinelSeen() {
    const QString text = QStringLiteral("sentinel %1").arg(++m_sentinels);
    QAccessibleTextInsertEvent sentinel(m_box, 0, text);
    QAccessible::updateAccessibility(&sentinel);
    return QTest::qWaitFor(
        [&] {
            for (const Event& e : m_events)
                if (e.member == QLatin1String("TextChanged") && e.data.toString() == text) return true;
            return false;
        },
        1000);
}

std::vector<AtSpiGapsTest::Event> AtSpiGapsTest::eventsUpToSentinel(const QString& kind) {
    std::vector<Event> out;
    if (!sentinelSeen()) return out;
    for (const Event& e : m_events)
        if (e.kind == kind) out.push_back(e);
    m_events.clear();
    return out;
}

QAccessible::State AtSpiGapsTest::change(Gap gap, const QString& text) {
    QAccessible::State changed;
    switch (gap) {
    case NameText:
        m_button->setAccessibleName(text);
        break;
    case DescriptionText:
        m_button->setAccessibleDescription(text);
        break;
    case ExpandedState:
        changed.expanded = true;
        break;
    case SelectedState:
        changed.selected = true;
        break;
    }
    return changed;
}

// The gap is on Qt's path exactly while its fence is on.
void AtSpiGapsTest::gapOnQtsPath() {
    QFETCH(Gap, gap);
    QFETCH(bool, fenced);
    m_events.clear();
    const QString wanted = newText + QString::number(m_sentinels);
    if (const QAccessible::State changed = change(gap, wanted); gap == ExpandedState || gap == SelectedState) {
        QAccessibleStateChangeEvent event(m_button, changed);
        QAccessible::updateAccessibility(&event);
    }
    const std::vector<Event> events = eventsUpToSentinel(kindOf(gap));
    bool gapThere = events.empty();
    if (gap == NameText || gap == DescriptionText) {
        QVERIFY(!events.empty()); // the change goes out, without its text
        gapThere = true;
        for (const Event& e : events)
            gapThere = gapThere && e.data.toString() != wanted;
    }
    if (fenced)
        QVERIFY2(gapThere, "Qt's bridge does this right now: remove the piece that fills this gap, and its fence");
    else
        QVERIFY2(!gapThere, "Qt's bridge still has this gap: widen the fence of its piece");
}

// With the piece, the event goes out as AT-SPI has it: the new text, or the state with its value.
void AtSpiGapsTest::gapFilled() {
    QFETCH(Gap, gap);
    QFETCH(bool, fenced);
    if (!fenced) QSKIP("Qt's bridge has no such gap here");
    m_events.clear();
    const QAccessible::State changed = change(gap, newText);
    const bool state = gap == ExpandedState || gap == SelectedState;
    if (state) {
        QAccessibleStateChangeEvent event(m_button, changed);
        gaps::sendExpandedState(&event);
        gaps::sendSelectedState(&event);
    } else {
        QAccessibleEvent event(m_button, gap == NameText ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
        QVERIFY(gaps::sendPropertyChange(&event));
    }
    const std::vector<Event> events = eventsUpToSentinel(kindOf(gap));
    QStringList texts;
    for (const Event& e : events)
        texts << e.data.toString();
    if (state) {
        QCOMPARE(events.size(), std::size_t(1));
        QCOMPARE(events.front().member, QStringLiteral("StateChanged"));
    } else {
        QVERIFY2(texts.contains(newText), qPrintable(texts.join(QLatin1Char('|'))));
    }
}

CALVENOR_MAIN_ON_PRIVATE_X(AtSpiGapsTest, true)
#include "tst_atspigaps.moc"
