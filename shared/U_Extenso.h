#pragma once
// TExtenso: a money amount in Portuguese words, as printed on cheques, receipts and duplicatas
// ("um mil, cento e cinquenta reais e dez centavos"). The currency names come from four lines
// (unit singular, unit plural, fraction singular, fraction plural), so other currencies work too.
// Zero, amounts below half a cent, negative amounts and amounts of 10^12 or more give an empty
// text, never an error.
#include <QObject>
#include <QString>
#include <QStringList>

namespace kelto {

class TExtenso : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList Currency READ Currency WRITE SetCurrency)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(QString Text READ Text)

public:
    explicit TExtenso(QObject* AOwner = nullptr);

    const QStringList& Currency() const { return FCurrency; }
    // Copies the first four lines of the list over the component's own, line by line (a shorter
    // list replaces only its lines), then writes Text again.
    void SetCurrency(const QStringList& lista);

    double Value() const { return FValue; }
    // Writes Text only when the value changes.
    void SetValue(double valor);

    const QString& Text() const { return FText; }

    QString GetExtenso(double AValue) const;
    QString GetExtensoFmt(double AValue, const QString& AUnit, const QString& AUnits, const QString& AFrac,
                          const QString& AFracs) const;

private:
    // The words of one group of three digits ("000" to "999") followed by its scale word.
    static QString ExtensoCentena(const QString& grupo, const QString& singular, const QString& plural);

    QString FText;
    double FValue = 0;
    QStringList FCurrency;
};

}  // namespace kelto
