#ifndef TRANSLATIONCONTEXTS_H
#define TRANSLATIONCONTEXTS_H

#include <QString>

// Context under which every run-time text id is translated with QCoreApplication::translate.
namespace TranslationContexts {
inline constexpr char TR_GLOBAL_CONTEXT[] = "QObject";
} // namespace TranslationContexts

#endif // TRANSLATIONCONTEXTS_H
