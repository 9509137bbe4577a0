// Renders a sample form in the shape of the module's screens (white tool-bar strip with flat
// buttons, fields, an option group) to snapshots/ under the build folder, to be looked at.
#include "platform/ui/Button.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSnapshot.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/SpinEdit.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kelto::ui;

TEST(FormSnapshot, WritesAPngOfTheForm)
{
    Form f;
    f.setCaption(QStringLiteral("Relação Cheques Emitidos"));
    auto* v = new QVBoxLayout(&f);
    v->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QWidget(&f);
    strip->setAutoFillBackground(true);
    strip->setPalette(QPalette(Qt::white));
    strip->setFixedHeight(37);
    auto* bar = new QHBoxLayout(strip);
    for (const char* c : {"&Visualiza", "&Imprime", "&Sair"}) {
        auto* b = new SpeedButton(QString::fromUtf8(c), strip);
        b->setFixedSize(87, 26);
        bar->addWidget(b);
    }
    bar->addStretch();
    v->addWidget(strip);
    auto* body = new QFormLayout;
    auto* og = new OptionGroup(&f);
    og->setCaption(QStringLiteral("Cheques"));
    og->setColumns(2);
    og->setItems({QStringLiteral("Não Impressos"), QStringLiteral("Impressos")});
    og->setItemIndex(0);
    body->addRow(og);
    auto* d1 = new DateEdit(&f);
    d1->setDate(QDate(2024, 1, 2));
    body->addRow(QStringLiteral("Período inicial"), d1);
    body->addRow(QStringLiteral("Período final"), new DateEdit(&f));
    body->addRow(QStringLiteral("Cópias"), new SpinEdit(&f));
    body->addRow(QStringLiteral("Banco"), new QLineEdit(QStringLiteral("001 - Banco do Brasil"), &f));
    v->addLayout(body);
    f.resize(420, 260);

    const QString path = saveSnapshot(f, QStringLiteral(KELTO_SNAPSHOT_DIR), QStringLiteral("sample_form"));
    EXPECT_GT(QFileInfo(path).size(), 0);
    const QImage img(path);
    EXPECT_EQ(img.size(), f.size());
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));   // the tool-bar strip
}
