// Test double for the dialogs: records every request and answers from a script.
#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace corvane::test {

class ScriptedDialogs final : public Dialogs {
public:
    // Every box shown, in order.
    QList<Message> messages;
    // Answers for the boxes, used in order; a box with no scripted answer gets
    // its default button, or its first button when it names none.
    std::deque<Answer> answers;
    // Runs while a box is shown (after it is recorded), before it answers.
    std::function<void(const Message&)> onMessage;

    // File dialogs: the initial names they were shown with, and the answers.
    QStringList openRequests;
    QStringList saveRequests;
    QStringList filters;
    QStringList suffixes;
    std::deque<std::optional<QString>> fileAnswers;

    int printerRequests = 0;
    std::deque<PrintChoice> printerAnswers;    // default: Cancel
    std::function<void(QPrinter&)> onPrinter;  // e.g. to point the printer at a PDF file
    // Previews shown; each draws its pages once on the printer, as the
    // preview window does when it opens.
    int previewRequests = 0;

    QStringList inputPrompts;
    QStringList inputTitles;
    QList<bool> inputPasswords;
    std::deque<std::optional<QString>> inputAnswers;

    Answer Ask(const Message& message) override
    {
        messages.append(message);
        if (onMessage)
            onMessage(message);
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (message.defaultButton != Answer::None)
            return message.defaultButton;
        switch (message.buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel: return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        }
        return Answer::Ok;
    }

    std::optional<QString> OpenFile(const QString& initialName, const QString& filter) override
    {
        openRequests.append(initialName);
        filters.append(filter);
        return NextFile();
    }

    std::optional<QString> SaveFile(const QString& initialName, const QString& filter,
                                    const QString& defaultSuffix) override
    {
        saveRequests.append(initialName);
        filters.append(filter);
        suffixes.append(defaultSuffix);
        return NextFile();
    }

    PrintChoice ChoosePrinter(QPrinter& printer) override
    {
        ++printerRequests;
        PrintChoice answer = PrintChoice::Cancel;
        if (!printerAnswers.empty()) {
            answer = printerAnswers.front();
            printerAnswers.pop_front();
        }
        if (answer != PrintChoice::Cancel && onPrinter)
            onPrinter(printer);
        return answer;
    }

    void PreviewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        ++previewRequests;
        paint(printer);
    }

    std::optional<QString> InputText(const QString& prompt, const QString& title, bool password) override
    {
        inputPrompts.append(prompt);
        inputTitles.append(title);
        inputPasswords.append(password);
        return TakeFront(inputAnswers);
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Message& m : messages)
            out.append(m.text);
        return out;
    }

private:
    std::optional<QString> NextFile() { return TakeFront(fileAnswers); }

    // The first scripted answer, or Cancel when the script has run out.
    static std::optional<QString> TakeFront(std::deque<std::optional<QString>>& answers)
    {
        std::optional<QString> answer;
        if (!answers.empty()) {
            if (answers.front())
                answer.emplace(*answers.front());
            answers.pop_front();
        }
        return answer;
    }
};

}  // namespace corvane::test
