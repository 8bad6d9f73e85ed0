#ifndef PLUGINMERRIVO_H
#define PLUGINMERRIVO_H

#include "DialogPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class PlugInMerrivo;
}

// The plug-in page: no speaker has been connected since the application started.
// A page without buttons: a summary, a picture and a message.
class PlugInMerrivo : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit PlugInMerrivo(QWidget *parent);
    ~PlugInMerrivo() override;

private:
    std::unique_ptr<Ui::PlugInMerrivo> ui;
};

#endif // PLUGINMERRIVO_H
