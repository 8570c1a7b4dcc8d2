/*
 * Binds the context to the given interface and file system, and creates its report.
 */
#include "report/AppContext.h"

AppContext::AppContext(UserInterface& ui, FileSystem& files)
    : ui(ui), files(files), rememberedPayerLists(files), m_report(std::make_unique<Report>())
{
}

AppContext::~AppContext() = default;

QString AppContext::builtVersion()
{
    return QStringLiteral(QLS_VERSION_TEXT);
}
