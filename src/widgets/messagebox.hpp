// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/message.hpp"

class QWidget;

namespace calvenor::ui {

// Shows messages as modal boxes titled "Calvenor" with one OK button, each box named `objectName`.
class MessageBoxSink : public MessageSink {
public:
    MessageBoxSink(QWidget* parent, const char* objectName)
        : m_parent(parent)
        , m_objectName(objectName) {}
    void show(Message m) override;

private:
    QWidget* m_parent;
    const char* m_objectName;
};

} // namespace calvenor::ui
