#pragma once
// The generator entry points of the module, X(entry point, routine in namespace kelto): the
// frame exports them, and the password dialog dispatches a bank's generator name only among them.
#define KELTO_ENTRADAS_GERADOR(X)                                                           \
    X(ex_gera_pagamento_eletronico_bradesco, GeraPagamentoEletronicoBradesco)               \
    X(ex_gera_pagamento_eletronico_bradesco_v2, GeraPagamentoEletronicoBradescoV2)          \
    X(ex_gera_pagamento_eletronico_safra, GeraPagamentoEletronicoSafra)                     \
    X(ex_gera_pagamento_eletronico_citibank, GeraPagamentoEletronicoCitiBank)               \
    X(ex_gera_pagamento_eletronico_unibanco, GeraPagamentoEletronicoUnibanco)               \
    X(ex_gera_pagamento_eletronico_cnab240, GeraPagamentoEletronicoCNAB240)                 \
    X(ex_gera_pagamento_eletronico_bradescocnab240, GeraPagamentoEletronicoBradescoCNAB240) \
    X(ex_gera_pagamento_eletronico_brasil, GeraPagamentoEletronicoBrasil)                   \
    X(ex_gera_pagamento_eletronico_real, GeraPagamentoEletronicoReal)                       \
    X(ex_gera_pagamento_eletronico_itau, GeraPagamentoEletronicoItau)                       \
    X(ex_gera_pagamento_eletronico_santander, GeraPagamentoEletronicoSantander)             \
    X(ex_gera_pagamento_eletronico_hsbc, GeraPagamentoEletronicoHSBC)
