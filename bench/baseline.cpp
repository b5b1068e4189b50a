// SPDX-License-Identifier: GPL-3.0-or-later
// A plain Qt Widgets window with the quadratic window's controls, texts, fonts and colours, and nothing
// else: what a straightforward Qt program of this size costs to start.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Converts to pixels at 15 twips each, adding 7 so that integer division rounds to nearest for
// non-negative input. twips(1800, 0, 2775, 375) gives x 1807/15 = 120, y 7/15 = 0, width 2782/15 =
// 185 and height 382/15 = 25. Position and size are rounded separately.
QRect twips(int x, int y, int w, int h) {
    return {(x + 7) / 15, (y + 7) / 15, (w + 7) / 15, (h + 7) / 15};
}

// Places a label at a fixed spot with no layout, so the rectangle must already be in pixels. The
// parent owns the label; the returned pointer only lets the caller adjust it further, as the input
// box does for its frame.
QLabel* label(QWidget* parent, const QString& text, QRect r, double points, bool bold, const QColor& fg,
              const QColor& bg = QColor()) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, fg);
    // A default QColor is invalid and means no background of its own. With a valid one, auto-fill
    // must be on as well, since a child label otherwise leaves its Window colour unpainted.
    if (bg.isValid()) {
        p.setColor(QPalette::Window, bg);
        l->setAutoFillBackground(true);
    }
    l->setPalette(p);
    return l;
}

void button(QWidget* parent, const QString& text, QRect r, double points) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(r);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    b->setFont(f);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Calvenor"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("文件(&S)"));
    file->addAction(QStringLiteral("菜单"));
    QMenu* type = file->addMenu(QStringLiteral("类型"));
    type->addAction(QStringLiteral("一元二次方程"))->setCheckable(true);
    type->addAction(QStringLiteral("一元三次方程"))->setCheckable(true);
    file->addAction(QStringLiteral("关闭"));

    auto* client = new QWidget;
    // The size is the reach of the controls: the tall right-hand button ends at (6000 + 375)/15 =
    // 425 and the lowest label at (5880 + 375)/15 = 417. Moving either outwards means enlarging
    // this too.
    client->setFixedSize(425, 417);
    window.setCentralWidget(client);
    const QColor black(Qt::black), white(Qt::white), face = client->palette().color(QPalette::Button);
    label(client, QStringLiteral("解一元二次方程"), twips(1800, 0, 2775, 375), 18, true, QColor(255, 128, 0));
    // This exact yellow, 0xFFFF00, is what the start-up timing looks for in the top 120 pixel rows
    // to detect the first frame. Another shade, or a place lower down, would leave that run
    // without a frame time.
    label(client, QString(), twips(360, 480, 1095, 495), 15.75, false, black, QColor(255, 255, 0));
    label(client, QStringLiteral("X+"), twips(1560, 480, 855, 495), 21.75, true, black);
    // The exponent overlaps the "X+" label before it. Later siblings are stacked on top, so it has
    // to be created after that label.
    label(client, QStringLiteral("2"), twips(1800, 360, 255, 255), 12, false, black);
    label(client, QString(), twips(2160, 480, 1095, 495), 15.75, false, black, white);
    label(client, QStringLiteral("X+"), twips(3360, 480, 615, 495), 21.75, true, black);
    label(client, QString(), twips(3960, 480, 1095, 495), 15.75, false, black, white);
    label(client, QStringLiteral("=0"), twips(5040, 480, 975, 495), 21.75, true, black);
    label(client, QStringLiteral("X1="), twips(360, 1320, 855, 495), 21.75, false, black);
    label(client, QString(), twips(1200, 1320, 1575, 495), 18, false, black, face);
    label(client, QStringLiteral(";X2="), twips(3000, 1320, 855, 615), 21.75, false, black);
    label(client, QString(), twips(4080, 1320, 1695, 495), 18, false, black, face);
    label(client, QStringLiteral("quelto 制作"), twips(4440, 5880, 2055, 375), 10.5, false,
          QColor(48, 140, 198));
    label(client, QStringLiteral("输入栏："), twips(360, 2280, 1215, 375), 15, false, black);
    label(client, QString(), twips(1440, 2160, 4335, 495), 15, false, black, white)
        ->setFrameShape(QFrame::Box);

    button(client, QStringLiteral("AC"), twips(600, 2880, 975, 615), 15);
    button(client, QStringLiteral("DEL"), twips(600, 3600, 975, 615), 15);
    button(client, QStringLiteral("←"), twips(600, 4320, 975, 615), 26.25);
    button(client, QStringLiteral("→"), twips(600, 5040, 975, 615), 26.25);
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ".", "-"};
    // Three keys to a row, with steps of 960 twips across and 720 down. For i = 10, the point,
    // column 1 and row 3 give x = 2760 and y = 5040, or pixel (184, 336), level with the "→"
    // button.
    for (int i = 0; i < 12; ++i)
        button(client, QString::fromLatin1(keys[i]),
               twips(1800 + 960 * (i % 3), 2880 + 720 * (i / 3), 735, 615), 15.75);
    button(client, QStringLiteral("Enter"), twips(4680, 2880, 1095, 2775), 12);
    button(client, QStringLiteral("函\n数\n图\n象\n→"), twips(6000, 840, 375, 4095), 15.75);

    window.show();
    return QApplication::exec();
}
