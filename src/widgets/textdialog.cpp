// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/textdialog.hpp"

#include "common/message.hpp"
#include "widgets/announce.hpp"
#include "widgets/focusreturn.hpp"
#include "widgets/look.hpp"
#include "widgets/text.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace calvenor::ui {

TextDialog::TextDialog(QWidget* parent, const QString& name, const QString& text)
    : QDialog(parent ? parent->window() : nullptr) {
    setObjectName(QStringLiteral("textDialog"));
    setWindowTitle(qs(applicationTitle));
    // A screen reader names the dialog by what it shows; the title stays the program's.
    setAccessibleName(name);
    setModal(true);

    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("text"));
    m_view->setAccessibleName(name);
    m_view->setFont(songFont(12));
    m_view->setPlainText(text);
    m_view->setReadOnly(true);
    // Selectable by mouse and keyboard: the arrows move a caret through the lines.
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A step a line, however long its numbers: the text scrolls.
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setTabChangesFocus(true);

    m_copy = new QPushButton(QStringLiteral("复制"), this);
    m_copy->setObjectName(QStringLiteral("copy"));
    m_copy->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    connect(m_copy, &QPushButton::clicked, this, [this, name] {
        QGuiApplication::clipboard()->setText(m_view->toPlainText());
        announce(this, QStringLiteral("已复制") + name);
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);

    // Large enough for the lines, within most of the screen; beyond that the text scrolls.
    const QFontMetrics metrics(m_view->font());
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableSize() * 3 / 4 : QSize(800, 600);
    const int frame = 2 * m_view->frameWidth() + 2 * static_cast<int>(m_view->document()->documentMargin()) +
                      m_view->verticalScrollBar()->sizeHint().width();
    m_view->setMinimumSize(
        std::min(width + frame, room.width()),
        std::min(metrics.lineSpacing() * static_cast<int>(lines.size() + 1) + frame, room.height()));
    m_view->setFocus(Qt::OtherFocusReason);
}

void TextDialog::show(QWidget* parent, const QString& name, const QString& text) {
    TextDialog dialog(parent, name, text);
    const FocusReturn back(parent);
    dialog.exec();
}

} // namespace calvenor::ui
