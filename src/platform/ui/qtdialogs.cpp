/*
 * Shows modal message and text-input boxes for the Dialogs interface, each parented to the window
 * passed to setParent and drawn in the font given at construction; input turns a cancelled
 * inputOrCancel into an empty string, so both share one dialog setup.
 */
#include "platform/ui/qtdialogs.h"

#include <QInputDialog>
#include <QMessageBox>

MsgAnswer QtDialogs::message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    QMessageBox box(m_parent);
    box.setFont(m_font);
    box.setWindowTitle(title.isEmpty() ? kDefaultTitle : title);
    // Shown as written: a text that holds "<b>" or the like is no markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Any icon other than Critical and Exclamation shows no icon at all.
    box.setIcon(icon == MsgIcon::Critical      ? QMessageBox::Critical
                : icon == MsgIcon::Exclamation ? QMessageBox::Warning
                                               : QMessageBox::NoIcon);
    // Any buttons value other than YesNo gets a lone Ok button, and the answer is then Ok however
    // the box was closed.
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgAnswer::Ok;
}

QString QtDialogs::input(const QString &prompt, const QString &title)
{
    return inputOrCancel(prompt, title).value_or(QString());
}

std::optional<QString> QtDialogs::inputOrCancel(const QString &prompt, const QString &title)
{
    QInputDialog box(m_parent);
    box.setFont(m_font);
    box.setWindowTitle(title.isEmpty() ? kDefaultTitle : title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    // Cancel, Escape and the close box all reject the box.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}
