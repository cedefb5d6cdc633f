/*
 * Answers message boxes and input boxes from queued replies, and records every box in shown. Tests
 * can then script the replies and check which boxes appeared and in what order.
 */
#include "scripted.h"

#include <gtest/gtest.h>

MsgAnswer ScriptedDialogs::message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    shown.append({ShownBox::Message, text, buttons, icon, title});
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // Ok boxes need no script; a question does.
    if (buttons == MsgButtons::YesNo)
        ADD_FAILURE() << "unanswered question: " << text.toStdString();
    // With no reply queued, a Yes/No question fails the test and answers No. Any other box answers
    // Ok.
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

QString ScriptedDialogs::input(const QString &prompt, const QString &title)
{
    // A dismissed box is queued as nullopt and comes out here as the empty text.
    return inputOrCancel(prompt, title).value_or(QString());
}

std::optional<QString> ScriptedDialogs::inputOrCancel(const QString &prompt, const QString &title)
{
    shown.append({ShownBox::Input, prompt, MsgButtons::Ok, MsgIcon::None, title});
    if (!m_inputs.isEmpty())
        return m_inputs.dequeue();
    ADD_FAILURE() << "unanswered input box: " << prompt.toStdString();
    return std::nullopt;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const ShownBox &b : shown)
        list.append(b.text);
    return list;
}
