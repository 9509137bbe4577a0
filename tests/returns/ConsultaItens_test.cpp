// Each return reader declares two look-ups of its items: one key at a time, and a run of keys at
// once. The reading takes a record's item from the run when it was fetched there, so the two must
// find the same items, with the same title and modality.
#include "tests/returns/FormRetornoTeste.h"

#include "returns/ConsultaItens.h"
#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "returns/U_ProcessarRetornoUnibanco.h"

namespace kelto::teste {
namespace {

using namespace leitura;

// Only BaseRetorno's database and form; the test adds its own items.
class ConsultasDosLeitores : public BaseRetorno {};

TEST_F(ConsultasDosLeitores, EachReadersRangeStatementFindsWhatItsOneByOneStatementFinds)
{
    // Found: 1, 4 and 6; 2 confirmed; 3 and 5 missing.
    item(1, 501, 901);
    // Item 2, already confirmed, must not be found; item 4, marked "N", must still be found.
    item(2, 502, 902, "O");
    item(4, 504, 904, "N");
    item(6, 506, 906);
    // Transfers follow the same pattern, with the same ids as the items.
    transferencia(1);
    transferencia(2, "O");
    transferencia(4, "N");
    transferencia(6);
    struct Caso {
        const char* nome;
        // Each reader is known only by the profile its function returns.
        PerfilRetorno (*perfil)();
    };
    const Caso casos[] = {
        {"CNAB240", &PerfilRetornoCNAB240},   {"BradescoCNAB240", &PerfilRetornoBradescoCNAB240},
        {"Bradesco", &PerfilRetornoBradesco}, {"HSBC", &PerfilRetornoHSBC},
        {"Itau", &PerfilRetornoItau},         {"Real", &PerfilRetornoReal},
        {"Safra", &PerfilRetornoSafra},       {"Santander", &PerfilRetornoSantander},
        {"Unibanco", &PerfilRetornoUnibanco},
    };
    // Keys are doubles, as the range look-up takes them.
    const std::vector<double> chaves{1, 2, 3, 4, 5, 6};
    for (const Caso& c : casos) {
        const PerfilRetorno p = c.perfil();
        // The item look-up returns title and modality; the transfer look-up has no modality
        // column, so only its title is compared.
        const DefinicaoConsulta definicoes[] = {
            {p.sqlItem, QStringLiteral("sequencial"), p.colunaTituloItem, QStringLiteral("id_titulo_pagar_modalidade"),
             p.sqlItemFaixa},
            {p.sqlTransferencia, QStringLiteral("sequencial"), p.colunaTituloTransferencia, {}, p.sqlTransferenciaFaixa},
        };
        for (const DefinicaoConsulta& d : definicoes) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(QLatin1String(c.nome), d.sql.value(0)).toStdString());
            // A reader without a look-up must declare no range statement either.
            if (d.sql.isEmpty()) {
                EXPECT_TRUE(d.sqlFaixa.isEmpty());
                continue;
            }
            ASSERT_FALSE(d.sqlFaixa.isEmpty());
            Consulta umPorUm(d);
            ConsultaEmLote lote(d);
            // The whole run of keys is fetched once, before any single look-up.
            lote.carrega(chaves);
            std::vector<double> achados;
            for (double k : chaves) {
                SCOPED_TRACE(k);
                ChaveRetorno chave;
                chave.numero = k;
                const std::optional<Encontrado> esperado = umPorUm.procura(chave);
                // The outer optional says whether the run fetched the key, the inner one whether
                // it found an item.
                const std::optional<std::optional<Encontrado>> doLote = lote.procura(k);
                ASSERT_TRUE(doLote.has_value()) << "not fetched by the range statement";
                ASSERT_EQ(doLote->has_value(), esperado.has_value());
                if (!esperado) continue;
                achados.push_back(k);
                EXPECT_EQ((*doLote)->titulo, esperado->titulo);
                EXPECT_EQ((*doLote)->modalidade, esperado->modalidade);
            }
            // Items 3 and 5 are missing and item 2 is confirmed, so each statement finds only 1, 4
            // and 6.
            EXPECT_EQ(achados, (std::vector<double>{1, 4, 6}));
        }
    }
}

}  // namespace
}  // namespace kelto::teste
