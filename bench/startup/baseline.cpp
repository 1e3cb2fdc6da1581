// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt main window of the same
// shape as the calculator window (600 × 320, a toolbar of four buttons, two
// combo boxes, six line edits and a few labels) that reads nothing, opens no
// database and asks the network for nothing. Whatever the calculator spends
// at start-up beyond this window is its own.
//
// Built with VANTELO_STARTUP_FLOOR (vantelo_startup_floor), the same window
// also does at start-up what the calculator must do there whatever its code:
// its texts in the design's five sizes of three faces, and, once the window
// is drawn, the download of the day's rates over verified TLS from the
// central bank's address, with the allocator handled as the calculator
// handles it. Nothing else: no database, no pictures, no rates read, no menu
// filled. What the calculator holds beyond this window is what its own code
// costs; what this window holds beyond the bare one is the floor of the stack.

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

#if defined(VANTELO_STARTUP_FLOOR)
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QWindow>

#include <malloc.h>

namespace {

QFont designSize(int pixelSize, bool bold = false, bool italic = false) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Once the window is drawn: the rates' download, then the freed memory
// handed back, as the calculator does after its first refresh.
class Download : public QObject {
public:
    explicit Download(QWindow* window) : mWindow(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && mWindow->isExposed()) {
            mWindow->removeEventFilter(this);
            QTimer::singleShot(0, this, &Download::start);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void start() {
        auto* manager = new QNetworkAccessManager(this);
        QNetworkRequest request(
            QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml")));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(tls);
        QNetworkReply* reply = manager->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, manager, reply] {
            mBody = reply->readAll();
            manager->deleteLater();
            QTimer::singleShot(100, this, [] { malloc_trim(0); });
        });
    }

    QWindow* mWindow;
    QByteArray mBody;
};

} // namespace
#endif

int main(int argc, char* argv[]) {
#if defined(VANTELO_STARTUP_FLOOR)
    mallopt(M_ARENA_MAX, 1);
#endif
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
    auto* date = new QLabel(QStringLiteral("Taux de change du : 06/07/2026"));
    grid->addWidget(date, 4, 0, 1, 4);
#if defined(VANTELO_STARTUP_FLOOR)
    // The design's sizes: the date and the rate (11 and 12 pixels), the
    // column titles (16, italic), the row titles (18, bold), the amounts
    // (24, bold).
    date->setFont(designSize(11));
    rates->setFont(designSize(12));
    currencies->setFont(designSize(12));
    for (int row = 0; row < 3; ++row) {
        grid->itemAtPosition(row + 1, 0)->widget()->setFont(designSize(18, true));
        grid->itemAtPosition(row + 1, 2)->widget()->setFont(designSize(16, false, true));
        grid->itemAtPosition(row + 1, 1)->widget()->setFont(designSize(24, true));
        grid->itemAtPosition(row + 1, 3)->widget()->setFont(designSize(24, true));
    }
#endif
    window.setCentralWidget(content);
    window.setFixedSize(600, 320);
    window.show();
#if defined(VANTELO_STARTUP_FLOOR)
    Download download(window.windowHandle());
#endif
    return application.exec();
}
