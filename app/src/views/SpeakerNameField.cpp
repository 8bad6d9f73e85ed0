/*
 * Keeps the speaker's name beside the field's possibly cut copy, with an edited flag that the
 * screen sets through markEdited.
 */
#include "SpeakerNameField.h"

#include "DisplayConstants.h"
#include "PrintableText.h"
#include "PrintableTextValidator.h"

#include <QLineEdit>
#include <QSignalBlocker>

SpeakerNameField::SpeakerNameField(QLineEdit *field) : mField(field)
{
    mField->setValidator(new PrintableTextValidator(mField));
}

void SpeakerNameField::showName(const QString &name)
{
    // Signals are blocked so that filling the field is not taken for a user's edit.
    const QSignalBlocker blocker(mField);
    mField->clear();
    mShownName.clear();
    mEdited = false;
    if (name != FACTORY_DEFAULT_NAME) {
        mField->insert(name); // the field's maximum length cuts a longer name
        mShownName = name;
    }
}

void SpeakerNameField::clear()
{
    mField->clear();
    mShownName.clear();
    mEdited = false;
}

void SpeakerNameField::markEdited()
{
    mEdited = true;
}

bool SpeakerNameField::isEdited() const
{
    return mEdited;
}

QString SpeakerNameField::nameToSend() const
{
    const QString text = mField->text();
    // Example: with a maximum length of 32 and a 40-character name, the field shows the first 32
    // characters. If the field is unedited, that text matches and all 40 characters are sent.
    if (!mEdited && !mShownName.isEmpty() && text == mShownName.left(mField->maxLength())) {
        return mShownName;
    }
    return PrintableText::withoutHalfCharacters(text);
}
