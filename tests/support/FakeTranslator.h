#ifndef FAKETRANSLATOR_H
#define FAKETRANSLATOR_H

#include <QHash>
#include <QTranslator>

// A translation catalogue held in memory: (context, id) -> text. Installing it sends the language change
// to every widget, as loading a real catalogue does.
class FakeTranslator : public QTranslator
{
public:
    explicit FakeTranslator(QObject *parent = nullptr) : QTranslator(parent) {}

    void add(const QString &context, const QString &id, const QString &text);
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return mTexts.isEmpty(); }

private:
    QHash<QString, QString> mTexts;
};

#endif // FAKETRANSLATOR_H
