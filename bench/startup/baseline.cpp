// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt main window of the same
// shape as the calculator window (600 × 320, a toolbar of four buttons, two
// combo boxes, six line edits and a few labels) that reads nothing, opens no
// database and asks the network for nothing. Whatever the calculator spends
// at start-up beyond this window is its own.

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Baseline"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));

    QToolBar* toolbar = window.addToolBar(QStringLiteral("Outils"));
    toolbar->setMovable(false);
    for (const char* caption : {"Taux", "TVA", "Copier", "Aide"})
        toolbar->addAction(QString::fromLatin1(caption));

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    auto* rates = new QComboBox;
    rates->addItems({QStringLiteral("2,1 %"), QStringLiteral("5,5 %"), QStringLiteral("10,0 %"),
                     QStringLiteral("20,0 %")});
    rates->setCurrentIndex(3);
    auto* currencies = new QComboBox;
    currencies->addItem(QStringLiteral("USD - Dollar des États-Unis"));
    grid->addWidget(new QLabel(QStringLiteral("Taux de TVA")), 0, 0);
    grid->addWidget(rates, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Monnaie")), 0, 2);
    grid->addWidget(currencies, 0, 3);
    const char* rows[] = {"H.T.", "T.V.A", "Total"};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[row])), row + 1, 0);
        grid->addWidget(new QLineEdit, row + 1, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(rows[row])), row + 1, 2);
        grid->addWidget(new QLineEdit, row + 1, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Taux de change du : 06/07/2026")), 4, 0, 1, 4);
    window.setCentralWidget(content);
    window.setFixedSize(600, 320);
    window.show();
    return application.exec();
}
