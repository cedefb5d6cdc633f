#pragma once

#include "platform/dialogs.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

// The boxes the user sees: QMessageBox and QInputDialog, in the font they are given (the
// windows' own, as the platform's boxes share the windows' system font).
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(const QFont &font) : m_font(font) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    MsgAnswer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title) override;
    QString input(const QString &prompt, const QString &title) override;
    std::optional<QString> inputOrCancel(const QString &prompt, const QString &title) override;

private:
    QFont m_font;
    QPointer<QWidget> m_parent;
};
