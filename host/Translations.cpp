#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace host {

namespace {

std::unique_ptr<QTranslator>& translator() {
    static std::unique_ptr<QTranslator> t;
    return t;
}

} // namespace

void installQtTranslations() {
    auto& t = translator();
    if (t || !QCoreApplication::instance())
        return;
    auto loaded = std::make_unique<QTranslator>();
    // The module speaks Brazilian Portuguese whatever the machine's locale. Without Qt's translation
    // files installed the standard texts stay English.
    if (!loaded->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    if (QCoreApplication::installTranslator(loaded.get()))
        t = std::move(loaded);
}

void removeQtTranslations() {
    auto& t = translator();
    if (!t)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(t.get());
    t.reset();
}

} // namespace host
