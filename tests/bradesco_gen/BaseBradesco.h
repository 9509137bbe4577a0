#pragma once
// Bank 237's payments on the demo database with fixed dates: the bank record names the generator
// under test, the payment is sent from the list and its file compared byte for byte with
// golden/<name>.REM (ConfereGolden). The file is removed afterwards, so the same payment can be
// sent again by another generator under the same file name.
#include "BaseGerador.h"

#include <QFile>
#include <functional>

namespace kelto::teste {

inline constexpr int kContaBradesco = 4;  // bank 237, agency 2345-6, account 56789-0

class BaseBradesco : public BaseGerador {
protected:
    QByteArray enviaCom(int pagamento, const QString& gerador)
    {
        exec(QStringLiteral("UPDATE KELTO_FIN__BANCO SET REMESSA_PAGAMENTO_ELETRONICO = '%1' WHERE CODIGO_BANCO = 237")
                 .arg(gerador));
        exec(QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL "
                            "WHERE SEQUENCIAL_PAGAMENTO = %1")
                 .arg(pagamento));
        const QByteArray gerado = geraArquivo(pagamento, kContaBradesco);
        EXPECT_EQ(situacao(pagamento), QStringLiteral("E"));
        QFile::remove(caminho(kContaBradesco));
        exec(QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = %1")
                 .arg(pagamento));
        return gerado;
    }

    void confereGolden(const QByteArray& gerado, const QString& nome, int tamanho,
                       const std::function<QStringList(const QByteArray&)>& verifica)
    {
        SCOPED_TRACE(nome.toStdString());
        ASSERT_FALSE(gerado.isEmpty());
        const QStringList problemas = verifica(gerado);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
        for (const QString& l : Linhas(gerado)) EXPECT_EQ(l.size(), tamanho) << l.toStdString();
        EXPECT_TRUE(gerado.endsWith("\r\n"));
        EXPECT_EQ(gerado.count('\n'), gerado.count("\r\n"));

        ConfereGolden(gerado, QStringLiteral(KELTO_GOLDEN_DIR "/") + nome + QStringLiteral(".REM"));
    }
};

}  // namespace kelto::teste
