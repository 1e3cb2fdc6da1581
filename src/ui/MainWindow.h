#pragma once

#include "AppContext.h"
#include "EditCommands.h"

#include <QMainWindow>

// The calculator window.
class MainWindow : public QMainWindow, public EditCommandTarget {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);

    // The window's open handler: title, stored position, rates, currency.
    void Event_Open();

    void Event_EnableMenuItems(EditMenuState& state) override;
    bool handleEditCommand(EditCommand command) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& mContext;
};
