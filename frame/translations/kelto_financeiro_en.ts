<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>kelto</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server's date/time is very different from the local computer's.</translation>
    </message>
    <message>
        <source>Recurso não disponível nesta versão: %1</source>
        <translation>Feature not available in this version: %1</translation>
    </message>
    <message>
        <source>O módulo financeiro precisa da aplicação Qt do programa principal.</source>
        <translation>The financial module needs the main program's Qt application.</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>&amp;Todos</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>N&amp;ão para todos</source>
        <translation>N&amp;o to all</translation>
    </message>
    <message>
        <source>Sim para &amp;todos</source>
        <translation>Yes to &amp;all</translation>
    </message>
    <message>
        <source>&amp;Ajuda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Shows the report on screen</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Prints the report</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <source>Procedimento inválido de ativação do formulário.</source>
        <translation>Invalid form activation procedure.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Não foi possível gerar o arquivo de remessa!</source>
        <translation>The remittance file could not be generated!</translation>
    </message>
    <message>
        <source>O pagamento %1 não tem itens: nenhum registro pôde ser gravado no arquivo de remessa.</source>
        <translation>Payment %1 has no items: no record could be written to the remittance file.</translation>
    </message>
    <message>
        <source>Nenhum registro do pagamento %1 pôde ser gravado no arquivo de remessa: nenhum item pertence a um lote do leiaute do banco. Verifique a finalidade e a modalidade de pagamento dos itens.</source>
        <translation>No record of payment %1 could be written to the remittance file: no item belongs to a batch of the bank's layout. Check the purpose and the payment modality of the items.</translation>
    </message>
    <message>
        <source>Envio do arquivo cancelado !</source>
        <translation>File sending cancelled!</translation>
    </message>
    <message>
        <source>Atenção! Não pode ser processado no Retorno um arquivo de Remessa!</source>
        <translation>Attention! A remittance file cannot be processed as a return file!</translation>
    </message>
    <message>
        <source>Registro incompleto na linha %1 do arquivo de retorno: tem %2 caracteres e são necessários %3.</source>
        <translation>Incomplete record in line %1 of the return file: it has %2 characters and %3 are needed.</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um arquivo comum (é uma pasta, um dispositivo ou um canal) e não pode ser lido como retorno.</source>
        <translation>The file %1 is not a regular file (it is a folder, a device or a pipe) and cannot be read as a return.</translation>
    </message>
    <message>
        <source>A linha %1 do arquivo %2 tem mais de %3 caracteres: não é uma linha de arquivo de retorno.</source>
        <translation>Line %1 of the file %2 has more than %3 characters: it is not a line of a return file.</translation>
    </message>
    <message>
        <source>Data inválida na linha %1 do arquivo de retorno: o campo da data de pagamento (posições %2 a %3) traz &quot;%4&quot;.</source>
        <translation>Invalid date in line %1 of the return file: the payment date field (positions %2 to %3) holds &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>O arquivo é um retorno do leiaute %1, mas não tem nenhum registro de pagamento que este leiaute leia: não há nada a processar.</source>
        <translation>The file is a return of the %1 layout, but it holds no payment record this layout reads: there is nothing to process.</translation>
    </message>
    <message>
        <source>O arquivo é um retorno do leiaute %1 do banco %2, mas não tem nenhum registro de pagamento que este leiaute leia: não há nada a processar.</source>
        <translation>The file is a return of the %1 layout of bank %2, but it holds no payment record this layout reads: there is nothing to process.</translation>
    </message>
    <message>
        <source>Nenhuma linha do arquivo é um registro de pagamento do leiaute %1: o arquivo é de outro leiaute ou não é um retorno de banco.</source>
        <translation>No line of the file is a payment record of the %1 layout: the file is of another layout or is not a bank's return.</translation>
    </message>
    <message>
        <source>O módulo financeiro não foi iniciado (LibInit) ou já foi encerrado (LibExit).</source>
        <translation>The financial module was not started (LibInit) or has already been shut down (LibExit).</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Uses the contents of the field to search</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Uses the start of the field to search</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Uses the end of the field to search</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de configuração &quot;%1&quot;.</source>
        <translation>The settings file &quot;%1&quot; could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de configuração &quot;%1&quot;.</source>
        <translation>The settings file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>List of Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>O caractere &quot;%1&quot; não pode ser gravado no arquivo de remessa.</source>
        <translation>The character &quot;%1&quot; cannot be written to the remittance file.</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Data Pagamento: </source>
        <translation>Payment Date: </translation>
    </message>
    <message>
        <source>Número Pagamento: </source>
        <translation>Payment Number: </translation>
    </message>
    <message>
        <source>É necessário parametrizar o diretório do arquivo de remessa!</source>
        <translation>The remittance file folder must be set up!</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe no diretório! Por favor, digite outro nome!</source>
        <translation>The file %1 already exists in the folder! Please type another name!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1</source>
        <translation>The file %1 could not be created</translation>
    </message>
    <message>
        <source>Falha ao gravar o arquivo %1: %2</source>
        <translation>Failed to write the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation>The file %1 could not be created: %2</translation>
    </message>
    <message>
        <source>o disco está cheio</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>a cota de disco do usuário acabou</source>
        <translation>the user's disk quota is used up</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>a disk read or write error</translation>
    </message>
    <message>
        <source>o disco não permite gravação</source>
        <translation>the disk does not allow writing</translation>
    </message>
    <message>
        <source>acesso negado</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>já existe uma pasta com esse nome</source>
        <translation>there is already a folder with that name</translation>
    </message>
    <message>
        <source>a pasta não existe</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>o nome do arquivo é longo demais</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>o disco do banco de dados está cheio</source>
        <translation>the database's disk is full</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco do banco de dados</source>
        <translation>a read or write error on the database's disk</translation>
    </message>
    <message>
        <source>o banco de dados não permite gravação</source>
        <translation>the database does not allow writing</translation>
    </message>
    <message>
        <source>O pagamento %1 não foi enviado.</source>
        <translation>Payment %1 was not sent.</translation>
    </message>
    <message>
        <source>O arquivo %1 foi substituído por outro enquanto era gravado.</source>
        <translation>The file %1 was replaced by another while it was being written.</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe no diretório!</source>
        <translation>The file %1 already exists in the folder!</translation>
    </message>
    <message>
        <source>O envio não pôde ser registrado no banco de dados: %1.</source>
        <translation>The send could not be recorded in the database: %1.</translation>
    </message>
    <message>
        <source>O pagamento %1 foi registrado como enviado, mas o nome do arquivo %2 não pôde ser gravado no disco: %3. O próximo envio ou a próxima abertura da lista de pagamentos o completa.</source>
        <translation>Payment %1 was recorded as sent, but the name of the file %2 could not be written to the disk: %3. The next send or the next opening of the payment list completes it.</translation>
    </message>
    <message>
        <source>Arquivo </source>
        <translation>File </translation>
    </message>
    <message>
        <source>Enviar Pagamento Eletrônico para o Banco</source>
        <translation>Send Electronic Payment to the Bank</translation>
    </message>
    <message>
        <source>Opção</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Aprovados</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Enviados</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data Pagamento</source>
        <translation>Payment Date</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>O diretório %1 não existe. Favor verificar.</source>
        <translation>The folder %1 does not exist. Please check.</translation>
    </message>
    <message>
        <source>Confirme a senha para enviar...</source>
        <translation>Confirm the password to send...</translation>
    </message>
    <message>
        <source>Confirme a senha para cancelar...</source>
        <translation>Confirm the password to cancel...</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha inválida !</source>
        <translation>Invalid password!</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: %1</source>
        <translation>Unknown search operator: %1</translation>
    </message>
    <message>
        <source>Coluna %1 fora do resultado da pesquisa.</source>
        <translation>Column %1 is outside the search result.</translation>
    </message>
    <message>
        <source>Nome de coluna de situação inválido: %1</source>
        <translation>Invalid status column name: %1</translation>
    </message>
    <message>
        <source>A pesquisa tem colunas demais para a grade.</source>
        <translation>The search has too many columns for the grid.</translation>
    </message>
    <message>
        <source>Inserir o nome</source>
        <translation>Enter the name</translation>
    </message>
    <message>
        <source>Nome de coluna inválido para KELTO.CONFIG_KELTO: &quot;%1&quot;</source>
        <translation>Invalid column name for KELTO.CONFIG_KELTO: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Valor inválido para conversão em centavos.</source>
        <translation>Invalid value for conversion into cents.</translation>
    </message>
    <message>
        <source>Valor grande demais para conversão em centavos.</source>
        <translation>Value too large for conversion into cents.</translation>
    </message>
    <message>
        <source>Campo '%1' não encontrado.</source>
        <translation>Field '%1' not found.</translation>
    </message>
    <message>
        <source>Nenhuma lista de pagamentos aberta.</source>
        <translation>No payment list is open.</translation>
    </message>
    <message>
        <source>Título já está liquidado!</source>
        <translation>The bill has already been settled!</translation>
    </message>
    <message>
        <source>A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!</source>
        <translation>The bar code reading or the typed line was not filled in correctly!</translation>
    </message>
    <message>
        <source>Código banco fornecedor incorreto!</source>
        <translation>Supplier's bank code is wrong!</translation>
    </message>
    <message>
        <source>Este boleto deve ser pago com a modalidade &quot;OCT / Cobrança Especial&quot; pois é uma cobrança sem registro!</source>
        <translation>This boleto must be paid with the &quot;OCT / Cobrança Especial&quot; modality, since it is an unregistered collection!</translation>
    </message>
    <message>
        <source>Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!</source>
        <translation>The modality (salary card) must be used only with the service (salary payment)!</translation>
    </message>
    <message>
        <source>Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!</source>
        <translation>The modality (credit to a savings account) must not be used with the service (supplier payment)!</translation>
    </message>
    <message>
        <source>Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!</source>
        <translation>The modality (BB/other bill payment) must be used with the service (sundry payments)!</translation>
    </message>
    <message>
        <source>Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!</source>
        <translation>Payment modality %1 is not generated in the CNAB 240 file!</translation>
    </message>
    <message>
        <source>Modalidade de pagamento %1 não é gerada no arquivo do Unibanco!</source>
        <translation>Payment modality %1 is not generated in the Unibanco file!</translation>
    </message>
    <message>
        <source>Modalidade de pagamento inválida ou não preenchida!</source>
        <translation>Payment modality invalid or not filled in!</translation>
    </message>
    <message>
        <source>Modalidade/Lançamento de pagamento inválida ou não preenchida!</source>
        <translation>Payment modality/launch form invalid or not filled in!</translation>
    </message>
    <message>
        <source>Na Modalidade (Cheque Administrativo) deve ser informado a &quot;Filial de Destino&quot;!</source>
        <translation>The modality (cashier's cheque) requires the &quot;Destination Branch&quot;!</translation>
    </message>
    <message>
        <source>Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!</source>
        <translation>The modality (BB/other bill payment) requires the boleto's data (free field)!</translation>
    </message>
    <message>
        <source>O campo &quot;Data Vencimento&quot; (%1) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!</source>
        <translation>The &quot;Due Date&quot; field (%1) is not after 07/10/1997, the base of the due-date factor, and cannot build the title's bar code!</translation>
    </message>
    <message>
        <source>O campo &quot;Data Vencimento&quot; não pode ser vazio, para montar o código de barras do título!</source>
        <translation>The &quot;Due Date&quot; field cannot be empty to build the title's bar code!</translation>
    </message>
    <message>
        <source>O campo &quot;Fator Vencimento&quot; não pode ser zero, para títulos com modalidade pagamento 31!</source>
        <translation>The &quot;Due Date Factor&quot; field cannot be zero for titles with payment modality 31!</translation>
    </message>
    <message>
        <source>O campo &quot;Nosso Número&quot; não pode ser zero, para títulos com modalidade pagamento 31!</source>
        <translation>The &quot;Bank's Number&quot; field cannot be zero for titles with payment modality 31!</translation>
    </message>
    <message>
        <source>O campo &quot;Receita Bruta Acumulada&quot; não pode ser zero, para títulos com modalidade pagamento 05!</source>
        <translation>The &quot;Accumulated Gross Revenue&quot; field cannot be zero for titles with payment modality 05!</translation>
    </message>
    <message>
        <source>O campo &quot;Receita Bruta Acumulada&quot; não pode ser zero, para títulos com modalidade pagamento 18!</source>
        <translation>The &quot;Accumulated Gross Revenue&quot; field cannot be zero for titles with payment modality 18!</translation>
    </message>
    <message>
        <source>O campo &quot;carteira&quot; não pode ser zero, para títulos com modalidade pagamento 30 ou 31!</source>
        <translation>The &quot;portfolio&quot; field cannot be zero for titles with payment modality 30 or 31!</translation>
    </message>
    <message>
        <source>O campo &quot;carteira&quot; não pode ser zero, para títulos com modalidade pagamento 31!</source>
        <translation>The &quot;portfolio&quot; field cannot be zero for titles with payment modality 31!</translation>
    </message>
    <message>
        <source>Os campos &quot;Versão Layout Arquivo&quot; e &quot;Densidade Gravação Remessa&quot; não estão preenchidos corretamente no Cadastro do Banco %1</source>
        <translation>The &quot;File Layout Version&quot; and &quot;Remittance Recording Density&quot; fields are not filled in correctly in the record of bank %1</translation>
    </message>
    <message>
        <source>Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!</source>
        <translation>For payment modality 01 and document type 01 or 03, this title number is not valid!</translation>
    </message>
    <message>
        <source>Verifique a Agencia e dígito da Agência!</source>
        <translation>Check the branch and the branch's check digit!</translation>
    </message>
    <message>
        <source>Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!</source>
        <translation>Check the branch, the current account and the account's check digit!</translation>
    </message>
    <message>
        <source>Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!</source>
        <translation>Check the branch, the branch's check digit, the current account and the account's check digit!</translation>
    </message>
    <message>
        <source>&quot;Pagamento&quot; obriga que seja informado a linha digitável do boleto!</source>
        <translation>&quot;Payment&quot; requires the boleto's typed line!</translation>
    </message>
    <message>
        <source>&quot;Tipo de Serviço&quot; inválido ou não preenchido!</source>
        <translation>&quot;Service Type&quot; invalid or not filled in!</translation>
    </message>
    <message>
        <source>É necessário informar o N° da OC no campo &quot;N° titulo banco&quot; no cadastro de titulos à pagar!</source>
        <translation>The OC number must be given in the &quot;Bank title no.&quot; field of the payable titles!</translation>
    </message>
    <message>
        <source>É necessário informar o &quot;Campo Livre&quot;(25 posições) na modalidade de pagamento!</source>
        <translation>The &quot;Free Field&quot; (25 positions) must be given in the payment modality!</translation>
    </message>
    <message>
        <source>É necessário informar o &quot;Nosso Número&quot; na modalidade de pagamento!</source>
        <translation>The &quot;Bank's Number&quot; must be given in the payment modality!</translation>
    </message>
    <message>
        <source>É necessário informar o &quot;%1&quot; na modalidade de pagamento!</source>
        <translation>The &quot;%1&quot; must be given in the payment modality!</translation>
    </message>
    <message>
        <source>Código Banco Favorecido</source>
        <translation>Payee's Bank Code</translation>
    </message>
    <message>
        <source>Dígito do Código de Barra</source>
        <translation>Bar Code Check Digit</translation>
    </message>
    <message>
        <source>Fator de Vencimento</source>
        <translation>Due Date Factor</translation>
    </message>
    <message>
        <source>Campo Livre</source>
        <translation>Free Field</translation>
    </message>
    <message>
        <source>Valor Documento</source>
        <translation>Document Amount</translation>
    </message>
    <message>
        <source>Para esta modalidade %1 o banco do favorecido deve ser 409-Unibanco!</source>
        <translation>For this modality %1 the payee's bank must be 409-Unibanco!</translation>
    </message>
    <message>
        <source>Para esta modalidade %1 deve ser informado no campo &quot;Câmaras de Compensação&quot; a opção DOC ou TED!</source>
        <translation>For this modality %1 the &quot;Clearing Houses&quot; field must be DOC or TED!</translation>
    </message>
    <message>
        <source>CPF %1 está inválido!</source>
        <translation>CPF %1 is invalid!</translation>
    </message>
    <message>
        <source>CNPJ %1 está inválido!</source>
        <translation>CNPJ %1 is invalid!</translation>
    </message>
    <message>
        <source>Banco de dados &quot;Data_Base&quot; não encontrado.</source>
        <translation>Database &quot;Data_Base&quot; not found.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Ajustar</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Largura</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Aumentar</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Diminuir</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Salvar &amp;PDF</source>
        <translation>Save &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Exceção desconhecida</source>
        <translation>Unknown exception</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1.</source>
        <translation>The file %1 could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão de %1.</source>
        <translation>The printing of %1 could not be started.</translation>
    </message>
    <message>
        <source>Operação de envio cancelada !</source>
        <translation>Sending cancelled!</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>The file %1 could not be read</translation>
    </message>
    <message>
        <source>Inconsistências Arquivo Remessa Pag-For</source>
        <translation>Pag-For Remittance File Inconsistencies</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Bill</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Arquivo com erro na linha %1 (Tamanho inválido).&#xd;Tente gerá-lo novamente!</source>
        <translation>File with an error in line %1 (invalid length).&#xd;Try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o Header do arquivo, tente gerá-lo novamente!</source>
        <translation>Problems with the file header, try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o Header do Lote, tente gerá-lo novamente!</source>
        <translation>Problems with the batch header, try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!</source>
        <translation>Problems with the file header (line 1). Try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!</source>
        <translation>Problems with the end of the file, the trailer record is missing! Try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!</source>
        <translation>Problems with the trailer record (line %1)! Try generating it again!</translation>
    </message>
    <message>
        <source>Faltando linhas no arquivo, tente gerá-lo novamente!</source>
        <translation>Lines are missing in the file, try generating it again!</translation>
    </message>
    <message>
        <source>A quantidade de títulos que deveriam ser enviados ao banco,&#xd;não confere com a quantidade gerada!</source>
        <translation>The number of bills that should be sent to the bank&#xd;does not match the number generated!</translation>
    </message>
    <message>
        <source>A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,&#xd;não confere com a quantidade gerada!</source>
        <translation>The number of bills/entries that should be sent to the bank&#xd;does not match the number generated!</translation>
    </message>
    <message>
        <source>O Valor Total a Pagar não confere com a soma &#xd;dos valores de pagamento de cada título!</source>
        <translation>The Total Amount to Pay does not match the sum &#xd;of the payment amounts of the bills!</translation>
    </message>
    <message>
        <source> gerado !</source>
        <translation> generated!</translation>
    </message>
    <message>
        <source>Nome de arquivo vazio.</source>
        <translation>Empty file name.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo %1: %2</source>
        <translation>The file %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>Erro ao ler o arquivo %1: %2</source>
        <translation>Error reading the file %1: %2</translation>
    </message>
    <message>
        <source>Confirmação de Pagamentos</source>
        <translation>Payment Confirmation</translation>
    </message>
    <message>
        <source>Confirmação de Agendamento</source>
        <translation>Scheduling Confirmation</translation>
    </message>
    <message>
        <source>Consistência de Arquivo</source>
        <translation>File Consistency Check</translation>
    </message>
    <message>
        <source> gerado!</source>
        <translation> generated!</translation>
    </message>
    <message>
        <source>Os títulos e a impressora do programa principal são necessários.</source>
        <translation>The main program&apos;s bills and printer are required.</translation>
    </message>
    <message>
        <source>A nota faturada do programa principal é necessária.</source>
        <translation>The main program's invoice is required.</translation>
    </message>
    <message>
        <source>Condições Especiais</source>
        <translation>Special Conditions</translation>
    </message>
    <message>
        <source>Este pagamento já foi enviado por outro usuário!</source>
        <translation>This payment has already been sent by another user!</translation>
    </message>
    <message>
        <source>O banco de dados está ocupado por outro usuário. O pagamento não foi enviado; tente novamente.</source>
        <translation>The database is busy with another user. The payment was not sent; please try again.</translation>
    </message>
    <message>
        <source>O lote %1 (forma de lançamento %2) teria %3 registros: um lote CNAB 240 comporta no máximo 99999. Divida o pagamento!</source>
        <translation>Batch %1 (launch form %2) would hold %3 records: a CNAB 240 batch holds at most 99999. Split the payment!</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Cheque</source>
        <translation>&amp;Cheque</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Relação</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <source>&amp;Verso</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>A fila de impressão "file:" não diz o caminho do arquivo.</source>
        <translation>The print queue "file:" does not give the file's path.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não aceita trabalhos: o arquivo não pode ser gravado na pasta %2.</source>
        <translation>The print queue %1 does not accept jobs: the file cannot be written in the folder %2.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 está recusando trabalhos: nada foi impresso. Peça a quem cuida das impressoras que volte a aceitar trabalhos nela.</source>
        <translation>The print queue %1 is refusing jobs: nothing was printed. Ask whoever looks after the printers to make it accept jobs again.</translation>
    </message>
    <message>
        <source>Motivo dado na fila: %1</source>
        <translation>Reason given on the queue: %1</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não existe neste computador: nada foi impresso. Verifique o nome da fila na configuração da impressora matricial.</source>
        <translation>The print queue %1 does not exist on this computer: nothing was printed. Check the queue&apos;s name in the dot-matrix printer&apos;s settings.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !</source>
        <translation>ATTENTION: Select the cheques to issue the receipt!</translation>
    </message>
    <message>
        <source>Adiciona registros</source>
        <translation>Adds records</translation>
    </message>
    <message>
        <source>Adicionar Cheques</source>
        <translation>Add Cheques</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Agência Inexistente !</source>
        <translation>Branch does not exist!</translation>
    </message>
    <message>
        <source>Banco %1 não encontrado.</source>
        <translation>Bank %1 not found.</translation>
    </message>
    <message>
        <source>Banco Inexistente !</source>
        <translation>Bank does not exist!</translation>
    </message>
    <message>
        <source>Boletos gravados no arquivo %1.</source>
        <translation>Boletos written to the file %1.</translation>
    </message>
    <message>
        <source>Cheque %1 não encontrado na lista.</source>
        <translation>Cheque %1 not found in the list.</translation>
    </message>
    <message>
        <source>Conta Inexistente !</source>
        <translation>Account does not exist!</translation>
    </message>
    <message>
        <source>Cóp&amp;ia </source>
        <translation>Cop&amp;y </translation>
    </message>
    <message>
        <source>Cópia</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Deseja excluir o registro ?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Deseja imprimir a relação de cheques emitidos ?</source>
        <translation>Print the list of issued cheques?</translation>
    </message>
    <message>
        <source>os versos</source>
        <translation>the backs</translation>
    </message>
    <message>
        <source>as cópias</source>
        <translation>the copies</translation>
    </message>
    <message>
        <source>a relação de cheques emitidos</source>
        <translation>the list of issued cheques</translation>
    </message>
    <message>
        <source>Os cheques %1 a %2 foram numerados e saíram da lista de impressão, mas não foi impresso:
%3
Para imprimir de novo, ponha os cheques na lista (Adiciona, Impressos) e use o botão do documento.</source>
        <translation>Cheques %1 to %2 were numbered and left the print list, but this was not printed:
%3
To print it again, put the cheques back in the list (Add, Printed) and use the document's button.</translation>
    </message>
    <message>
        <source>Cheques gravados no arquivo %1.</source>
        <translation>Cheques written to the file %1.</translation>
    </message>
    <message>
        <source>Versos dos cheques gravados no arquivo %1.</source>
        <translation>Cheque backs written to the file %1.</translation>
    </message>
    <message>
        <source>Deseja imprimir a(s) cópia(s) de cheque(s) ?</source>
        <translation>Print the cheque copy(ies)?</translation>
    </message>
    <message>
        <source>Deseja imprimir o(s) cheque(s) ?</source>
        <translation>Print the cheque(s)?</translation>
    </message>
    <message>
        <source>Deseja imprimir o(s) verso(s) do(s) cheque(s) ?</source>
        <translation>Print the back(s) of the cheque(s)?</translation>
    </message>
    <message>
        <source>Este registro já existe !</source>
        <translation>This record already exists!</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>Executa</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>E&amp;xecuta</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Runs the query</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Impressos</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>Impressão dos Cheques</source>
        <translation>Cheque Printing</translation>
    </message>
    <message>
        <source>Imprime cheques</source>
        <translation>Prints cheques</translation>
    </message>
    <message>
        <source>Imprime cópia de cheque</source>
        <translation>Prints a cheque copy</translation>
    </message>
    <message>
        <source>Imprime recibo</source>
        <translation>Prints receipt</translation>
    </message>
    <message>
        <source>Informe o número da cópia cheque...</source>
        <translation>Enter the number of the cheque copy...</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Modifica o registro corrente</source>
        <translation>Modifies the current record</translation>
    </message>
    <message>
        <source>Modificar Cheque</source>
        <translation>Modify Cheque</translation>
    </message>
    <message>
        <source>Nada a imprimir: a conta %1 não tem cheques sem número na lista.</source>
        <translation>Nothing to print: account %1 has no unnumbered cheques in the list.</translation>
    </message>
    <message>
        <source>Nada a imprimir: a lista de cheques da conta está vazia, a relação de cheques emitidos não foi gerada.</source>
        <translation>Nothing to print: the account's cheque list is empty; the list of issued cheques was not made.</translation>
    </message>
    <message>
        <source>Nada a imprimir: a lista de cheques da conta está vazia, nenhuma cópia foi gerada.</source>
        <translation>Nothing to print: the account's cheque list is empty; no copy was made.</translation>
    </message>
    <message>
        <source>Nada a imprimir: informe o banco, a agência e a conta dos cheques.</source>
        <translation>Nothing to print: enter the bank, the branch and the account of the cheques.</translation>
    </message>
    <message>
        <source>Nenhuma duplicata a imprimir: os títulos escolhidos não existem ou já foram baixados.</source>
        <translation>No duplicata to print: the chosen bills do not exist or have already been settled.</translation>
    </message>
    <message>
        <source>Nenhuma duplicata a imprimir: nenhum título foi escolhido para impressão.</source>
        <translation>No duplicata to print: no title was chosen for printing.</translation>
    </message>
    <message>
        <source>Nenhuma impressora matricial configurada. Informe a fila de impressão (uma fila do CUPS, ou "file:" seguido do caminho de um arquivo) na variável de ambiente %1 ou na chave "%2" do arquivo de configuração %3.</source>
        <translation>No dot-matrix printer configured. Set the print queue (a CUPS queue, or "file:" followed by a file's path) in the environment variable %1 or in the key "%2" of the settings file %3.</translation>
    </message>
    <message>
        <source>Nome de fila de impressão inválido: "%1".</source>
        <translation>Invalid print queue name: "%1".</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>Numeração de Cheques</source>
        <translation>Cheque Numbering</translation>
    </message>
    <message>
        <source>Nº</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Não Impressos</source>
        <translation>Not Printed</translation>
    </message>
    <message>
        <source>Não foi possível consultar a fila de impressão %1: o comando lpstat não pôde ser executado.</source>
        <translation>The print queue %1 could not be queried: the lpstat command could not be run.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <source>Não é possível gravar o PDF %1: a pasta %2 não existe ou não aceita arquivos.</source>
        <translation>The PDF %1 cannot be written: the folder %2 does not exist or does not accept files.</translation>
    </message>
    <message>
        <source>Número inicial e/ou final não pode ser ZERO !</source>
        <translation>First and/or last number cannot be ZERO!</translation>
    </message>
    <message>
        <source>Número inicial não pode ser maior que o final !</source>
        <translation>First number cannot be greater than the last!</translation>
    </message>
    <message>
        <source>Período inicial e/ou final não pode ficar em branco !</source>
        <translation>Start and/or end of the period cannot be blank!</translation>
    </message>
    <message>
        <source>Período inicial não pode ser maior que o final !</source>
        <translation>Start of the period cannot be after its end!</translation>
    </message>
    <message>
        <source>Pesquisa Número das Contas</source>
        <translation>Search Account Numbers</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nome do Banco</source>
        <translation>Bank Name</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nro. da Conta</source>
        <translation>Account No.</translation>
    </message>
    <message>
        <source>Reci&amp;bo</source>
        <translation>Recei&amp;pt</translation>
    </message>
    <message>
        <source>Recibo</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Selecio&amp;nar Todos</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>A impressão não foi aberta (Abrir).</source>
        <translation>The print job was not opened (Abrir).</translation>
    </message>
    <message>
        <source>Não foi possível criar %1: %2</source>
        <translation>Could not create %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta de impressão %1.</source>
        <translation>Could not create the print folder %1.</translation>
    </message>
    <message>
        <source>Não foi possível escrever na impressora %1: %2.</source>
        <translation>Could not write to the printer %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a cópia da impressão em %1: %2.</source>
        <translation>Could not write the print copy in %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de impressão %1: %2.</source>
        <translation>Could not write the print file %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o comando lp para a fila de impressão %1.</source>
        <translation>Could not start the lp command for the print queue %1.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não confirmou o trabalho: o lp não respondeu em %2 s e foi interrompido. Veja na fila se o trabalho chegou antes de imprimir de novo.</source>
        <translation>The print queue %1 did not confirm the job: lp did not answer within %2 s and was stopped. Look in the queue whether the job arrived before printing again.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não recebeu o trabalho; nada foi impresso. Resposta do lp: %2</source>
        <translation>The print queue %1 did not take the job; nothing was printed. lp answered: %2</translation>
    </message>
    <message>
        <source>terminou com o código %1</source>
        <translation>ended with code %1</translation>
    </message>
    <message>
        <source>O trabalho foi entregue à fila de impressão %1, mas a fila está pausada: o trabalho espera na fila %1 até que ela seja retomada.</source>
        <translation>The job was handed to the print queue %1, but the queue is paused: the job waits in queue %1 until it is resumed.</translation>
    </message>
    <message>
        <source>O caractere "%1" (U+%2) do texto "%3" não pode ser impresso na impressora matricial.</source>
        <translation>The character "%1" (U+%2) of the text "%3" cannot be printed on the dot-matrix printer.</translation>
    </message>
    <message>
        <source>Posição de impressão inválida: coluna %1.</source>
        <translation>Invalid print position: column %1.</translation>
    </message>
    <message>
        <source>Posição de impressão inválida: linha %1 de uma página de %2 linhas.</source>
        <translation>Invalid print position: line %1 of a page of %2 lines.</translation>
    </message>
    <message>
        <source>Posição de impressão inválida: linha %1, coluna %2.</source>
        <translation>Invalid print position: line %1, column %2.</translation>
    </message>
    <message>
        <source>Tamanho de página inválido: %1 linhas, %2 colunas.</source>
        <translation>Invalid page size: %1 lines, %2 columns.</translation>
    </message>
    <message>
        <source>Relação Cheques Emitidos</source>
        <translation>Issued Cheques</translation>
    </message>
    <message>
        <source>Banco: </source>
        <translation>Bank: </translation>
    </message>
    <message>
        <source>Cta. Contabil</source>
        <translation>Ledger acct.</translation>
    </message>
    <message>
        <source>No. Título</source>
        <translation>Title No.</translation>
    </message>
    <message>
        <source>No. Tit. Banco</source>
        <translation>Bank Title No.</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>O caractere "%1" não pode ser gravado na cópia do cheque.</source>
        <translation>The character "%1" cannot be written in the cheque copy.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>The file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>não é um arquivo comum</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>Arquivo %1 gravado: ele recebe esse nome quando a transação em andamento for confirmada; se ela for desfeita, o arquivo é removido.</source>
        <translation>File %1 written: it takes that name when the transaction in progress is committed; if it is rolled back, the file is removed.</translation>
    </message>
    <message>
        <source>O pagamento %1 foi registrado como enviado e o arquivo %2 tem seu nome, mas a pasta não pôde ser gravada no disco: %3. Confira o arquivo antes de levá-lo ao banco.</source>
        <translation>Payment %1 was recorded as sent and the file %2 has its name, but the folder could not be written to disk: %3. Check the file before taking it to the bank.</translation>
    </message>
    <message>
        <source>O arquivo %1 não pode ser gravado: o diretório já tem um arquivo de trabalho com o nome dele que este envio não criou! Por favor, digite outro nome!</source>
        <translation>The file %1 cannot be written: the folder already holds a working file under its name that this send did not make! Please type another name!</translation>
    </message>
</context>
</TS>
