#pragma once
// The boletos printed on the banks' pre-printed forms: the host hands over its data set of titles
// (one row per boleto, in printing order) and its RDprint component. Each title printed gets its
// bank number, counting from the first row's numero_primeiro_boleto, and is marked sent ('I'),
// committed one title at a time, before the printer dialog is shown. The queue and the whole
// job's pages are checked first: a run refused for them leaves every title as it was.
#include "platform/data/DataSet.h"
#include "platform/textprint/RDprint.h"

#include <functional>
#include <optional>

namespace kelto {

void ImpressaoBoletoMorvane(DataSet*& Titulos, TRDprint*& RDprint);
void ImprimeBoletosNotaSaidaBancoDoBrasil(DataSet*& Titulos, TRDprint*& RDprint);
void ImprimeBoletosNotaSaidaBradesco(DataSet*& Titulos, TRDprint*& RDprint);
void ImprimeBoletosNotaSaidaCredinosp(DataSet*& Titulos, TRDprint*& RDprint);
void ImprimeBoletosNotaSaidaReal(DataSet*& Titulos, TRDprint*& RDprint);

namespace boleto {

// The page a layout sets before Abrir; none: the component as the host configured it.
struct PaginaBoleto {
    TTamanhoFonte fonte = TTamanhoFonte::S12cpp;
    int colunas = 82;
    int linhas = 24;
    std::optional<TLinhasPorPolegada> lpp;  // none: unchanged
};

// One boleto's items for the current row; numero is its bank number.
using LeiauteBoleto = std::function<void(DataSet& titulos, TRDprint& p, qint64 numero)>;

// The frame every layout shares (check the queue, lay out every title, check the pages, update
// and commit each title, Setup, Fechar, and say where a PDF went).
void ImprimeBoletos(DataSet& titulos, TRDprint& p, const std::optional<PaginaBoleto>& pagina, const LeiauteBoleto& leiaute);

// The formats the layouts print: 1.234,50; R$ 1.234,50; 1.234.
QString Numero(double v);
QString Moeda(double v);
QString Inteiro(qint64 v);

}  // namespace boleto
}  // namespace kelto
