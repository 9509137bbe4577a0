<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>kelto</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
    <message>
        <source>Recurso não disponível nesta versão: %1</source>
        <translation>Recurso no disponible en esta versión: %1</translation>
    </message>
    <message>
        <source>O módulo financeiro precisa da aplicação Qt do programa principal.</source>
        <translation>El módulo financiero necesita la aplicación Qt del programa principal.</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>&amp;Todos</source>
        <translation>&amp;Todos</translation>
    </message>
    <message>
        <source>N&amp;ão para todos</source>
        <translation>N&amp;o a todos</translation>
    </message>
    <message>
        <source>Sim para &amp;todos</source>
        <translation>Sí a &amp;todos</translation>
    </message>
    <message>
        <source>&amp;Ajuda</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Muestra el informe en pantalla</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Imprime el informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>Procedimento inválido de ativação do formulário.</source>
        <translation>Procedimiento inválido de activación del formulario.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Não foi possível gerar o arquivo de remessa!</source>
        <translation>¡No fue posible generar el archivo de remesa!</translation>
    </message>
    <message>
        <source>O pagamento %1 não tem itens: nenhum registro pôde ser gravado no arquivo de remessa.</source>
        <translation>El pago %1 no tiene ítems: ningún registro pudo ser grabado en el archivo de remesa.</translation>
    </message>
    <message>
        <source>Nenhum registro do pagamento %1 pôde ser gravado no arquivo de remessa: nenhum item pertence a um lote do leiaute do banco. Verifique a finalidade e a modalidade de pagamento dos itens.</source>
        <translation>Ningún registro del pago %1 pudo ser grabado en el archivo de remesa: ningún ítem pertenece a un lote del diseño del banco. Verifique la finalidad y la modalidad de pago de los ítems.</translation>
    </message>
    <message>
        <source>Envio do arquivo cancelado !</source>
        <translation>¡Envío del archivo cancelado!</translation>
    </message>
    <message>
        <source>Atenção! Não pode ser processado no Retorno um arquivo de Remessa!</source>
        <translation>¡Atención! ¡Un archivo de Remesa no puede ser procesado como Retorno!</translation>
    </message>
    <message>
        <source>Registro incompleto na linha %1 do arquivo de retorno: tem %2 caracteres e são necessários %3.</source>
        <translation>Registro incompleto en la línea %1 del archivo de retorno: tiene %2 caracteres y se necesitan %3.</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um arquivo comum (é uma pasta, um dispositivo ou um canal) e não pode ser lido como retorno.</source>
        <translation>El archivo %1 no es un archivo común (es una carpeta, un dispositivo o un canal) y no se puede leer como retorno.</translation>
    </message>
    <message>
        <source>A linha %1 do arquivo %2 tem mais de %3 caracteres: não é uma linha de arquivo de retorno.</source>
        <translation>La línea %1 del archivo %2 tiene más de %3 caracteres: no es una línea de archivo de retorno.</translation>
    </message>
    <message>
        <source>Data inválida na linha %1 do arquivo de retorno: o campo da data de pagamento (posições %2 a %3) traz &quot;%4&quot;.</source>
        <translation>Fecha inválida en la línea %1 del archivo de retorno: el campo de la fecha de pago (posiciones %2 a %3) trae &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>O arquivo é um retorno do leiaute %1, mas não tem nenhum registro de pagamento que este leiaute leia: não há nada a processar.</source>
        <translation>El archivo es un retorno del formato %1, pero no tiene ningún registro de pago que este formato lea: no hay nada que procesar.</translation>
    </message>
    <message>
        <source>O arquivo é um retorno do leiaute %1 do banco %2, mas não tem nenhum registro de pagamento que este leiaute leia: não há nada a processar.</source>
        <translation>El archivo es un retorno del formato %1 del banco %2, pero no tiene ningún registro de pago que este formato lea: no hay nada que procesar.</translation>
    </message>
    <message>
        <source>Nenhuma linha do arquivo é um registro de pagamento do leiaute %1: o arquivo é de outro leiaute ou não é um retorno de banco.</source>
        <translation>Ninguna línea del archivo es un registro de pago del formato %1: el archivo es de otro formato o no es un retorno de banco.</translation>
    </message>
    <message>
        <source>O módulo financeiro não foi iniciado (LibInit) ou já foi encerrado (LibExit).</source>
        <translation>El módulo financiero no fue iniciado (LibInit) o ya fue finalizado (LibExit).</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de configuração &quot;%1&quot;.</source>
        <translation>No fue posible crear el archivo de configuración &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de configuração &quot;%1&quot;.</source>
        <translation>No fue posible grabar el archivo de configuración &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>O caractere &quot;%1&quot; não pode ser gravado no arquivo de remessa.</source>
        <translation>El carácter &quot;%1&quot; no puede ser grabado en el archivo de remesa.</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Empresa: </translation>
    </message>
    <message>
        <source>Data Pagamento: </source>
        <translation>Fecha de Pago: </translation>
    </message>
    <message>
        <source>Número Pagamento: </source>
        <translation>Número de Pago: </translation>
    </message>
    <message>
        <source>É necessário parametrizar o diretório do arquivo de remessa!</source>
        <translation>¡Es necesario configurar el directorio del archivo de remesa!</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe no diretório! Por favor, digite outro nome!</source>
        <translation>¡El archivo %1 ya existe en el directorio! ¡Por favor, escriba otro nombre!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1</source>
        <translation>No fue posible crear el archivo %1</translation>
    </message>
    <message>
        <source>Falha ao gravar o arquivo %1: %2</source>
        <translation>Error al grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation>No se pudo crear el archivo %1: %2</translation>
    </message>
    <message>
        <source>o disco está cheio</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>a cota de disco do usuário acabou</source>
        <translation>se agotó la cuota de disco del usuario</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>error de lectura o escritura en el disco</translation>
    </message>
    <message>
        <source>o disco não permite gravação</source>
        <translation>el disco no permite escritura</translation>
    </message>
    <message>
        <source>acesso negado</source>
        <translation>acceso denegado</translation>
    </message>
    <message>
        <source>já existe uma pasta com esse nome</source>
        <translation>ya existe una carpeta con ese nombre</translation>
    </message>
    <message>
        <source>a pasta não existe</source>
        <translation>la carpeta no existe</translation>
    </message>
    <message>
        <source>o nome do arquivo é longo demais</source>
        <translation>el nombre del archivo es demasiado largo</translation>
    </message>
    <message>
        <source>o disco do banco de dados está cheio</source>
        <translation>el disco de la base de datos está lleno</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco do banco de dados</source>
        <translation>error de lectura o escritura en el disco de la base de datos</translation>
    </message>
    <message>
        <source>o banco de dados não permite gravação</source>
        <translation>la base de datos no permite escritura</translation>
    </message>
    <message>
        <source>O pagamento %1 não foi enviado.</source>
        <translation>El pago %1 no fue enviado.</translation>
    </message>
    <message>
        <source>O arquivo %1 foi substituído por outro enquanto era gravado.</source>
        <translation>El archivo %1 fue sustituido por otro mientras se grababa.</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe no diretório!</source>
        <translation>¡El archivo %1 ya existe en el directorio!</translation>
    </message>
    <message>
        <source>O envio não pôde ser registrado no banco de dados: %1.</source>
        <translation>El envío no pudo registrarse en la base de datos: %1.</translation>
    </message>
    <message>
        <source>O pagamento %1 foi registrado como enviado, mas o nome do arquivo %2 não pôde ser gravado no disco: %3. O próximo envio ou a próxima abertura da lista de pagamentos o completa.</source>
        <translation>El pago %1 se registró como enviado, pero el nombre del archivo %2 no pudo grabarse en el disco: %3. El próximo envío o la próxima apertura de la lista de pagos lo completa.</translation>
    </message>
    <message>
        <source>Arquivo </source>
        <translation>¡Archivo </translation>
    </message>
    <message>
        <source>Enviar Pagamento Eletrônico para o Banco</source>
        <translation>Enviar Pago Electrónico al Banco</translation>
    </message>
    <message>
        <source>Opção</source>
        <translation>Opción</translation>
    </message>
    <message>
        <source>Aprovados</source>
        <translation>Aprobados</translation>
    </message>
    <message>
        <source>Enviados</source>
        <translation>Enviados</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha de Creación</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data Pagamento</source>
        <translation>Fecha de Pago</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>O diretório %1 não existe. Favor verificar.</source>
        <translation>El directorio %1 no existe. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Confirme a senha para enviar...</source>
        <translation>Confirme la contraseña para enviar...</translation>
    </message>
    <message>
        <source>Confirme a senha para cancelar...</source>
        <translation>Confirme la contraseña para cancelar...</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Senha inválida !</source>
        <translation>¡Contraseña inválida!</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: %1</source>
        <translation>Operador de búsqueda desconocido: %1</translation>
    </message>
    <message>
        <source>Coluna %1 fora do resultado da pesquisa.</source>
        <translation>Columna %1 fuera del resultado de la búsqueda.</translation>
    </message>
    <message>
        <source>Nome de coluna de situação inválido: %1</source>
        <translation>Nombre de columna de situación inválido: %1</translation>
    </message>
    <message>
        <source>A pesquisa tem colunas demais para a grade.</source>
        <translation>La búsqueda tiene demasiadas columnas para la cuadrícula.</translation>
    </message>
    <message>
        <source>Inserir o nome</source>
        <translation>Insertar el nombre</translation>
    </message>
    <message>
        <source>Nome de coluna inválido para KELTO.CONFIG_KELTO: &quot;%1&quot;</source>
        <translation>Nombre de columna inválido para KELTO.CONFIG_KELTO: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Valor inválido para conversão em centavos.</source>
        <translation>Valor inválido para la conversión en centavos.</translation>
    </message>
    <message>
        <source>Valor grande demais para conversão em centavos.</source>
        <translation>Valor demasiado grande para la conversión en centavos.</translation>
    </message>
    <message>
        <source>Campo '%1' não encontrado.</source>
        <translation>Campo '%1' no encontrado.</translation>
    </message>
    <message>
        <source>Nenhuma lista de pagamentos aberta.</source>
        <translation>Ninguna lista de pagos abierta.</translation>
    </message>
    <message>
        <source>Título já está liquidado!</source>
        <translation>¡El título ya está liquidado!</translation>
    </message>
    <message>
        <source>A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!</source>
        <translation>¡La lectura del código de barras o el llenado de la línea digitable no quedó correcto!</translation>
    </message>
    <message>
        <source>Código banco fornecedor incorreto!</source>
        <translation>¡Código de banco del proveedor incorrecto!</translation>
    </message>
    <message>
        <source>Este boleto deve ser pago com a modalidade &quot;OCT / Cobrança Especial&quot; pois é uma cobrança sem registro!</source>
        <translation>¡Este boleto debe pagarse con la modalidad &quot;OCT / Cobrança Especial&quot; porque es un cobro sin registro!</translation>
    </message>
    <message>
        <source>Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!</source>
        <translation>¡La modalidad (tarjeta salario) debe usarse solo con el servicio (pago de salarios)!</translation>
    </message>
    <message>
        <source>Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!</source>
        <translation>¡La modalidad (crédito en cuenta de ahorro) no debe usarse con el servicio (pago a proveedor)!</translation>
    </message>
    <message>
        <source>Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!</source>
        <translation>¡La modalidad (pago de título BB/Otros) debe usarse con el servicio (pagos diversos)!</translation>
    </message>
    <message>
        <source>Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!</source>
        <translation>¡La modalidad de pago %1 no se genera en el archivo CNAB 240!</translation>
    </message>
    <message>
        <source>Modalidade de pagamento %1 não é gerada no arquivo do Unibanco!</source>
        <translation>¡La modalidad de pago %1 no se genera en el archivo de Unibanco!</translation>
    </message>
    <message>
        <source>Modalidade de pagamento inválida ou não preenchida!</source>
        <translation>¡Modalidad de pago inválida o no informada!</translation>
    </message>
    <message>
        <source>Modalidade/Lançamento de pagamento inválida ou não preenchida!</source>
        <translation>¡Modalidad/forma de lanzamiento de pago inválida o no informada!</translation>
    </message>
    <message>
        <source>Na Modalidade (Cheque Administrativo) deve ser informado a &quot;Filial de Destino&quot;!</source>
        <translation>¡En la modalidad (cheque administrativo) debe informarse la &quot;Sucursal de Destino&quot;!</translation>
    </message>
    <message>
        <source>Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!</source>
        <translation>¡En la modalidad (pago de título BB/Otros) deben informarse los datos del boleto (campo libre)!</translation>
    </message>
    <message>
        <source>O campo &quot;Data Vencimento&quot; (%1) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!</source>
        <translation>¡El campo &quot;Fecha de Vencimiento&quot; (%1) no es posterior al 07/10/1997, la base del factor de vencimiento, y no puede formar el código de barras del título!</translation>
    </message>
    <message>
        <source>O campo &quot;Data Vencimento&quot; não pode ser vazio, para montar o código de barras do título!</source>
        <translation>¡El campo &quot;Fecha de Vencimiento&quot; no puede estar vacío para formar el código de barras del título!</translation>
    </message>
    <message>
        <source>O campo &quot;Fator Vencimento&quot; não pode ser zero, para títulos com modalidade pagamento 31!</source>
        <translation>¡El campo &quot;Factor de Vencimiento&quot; no puede ser cero para títulos con modalidad de pago 31!</translation>
    </message>
    <message>
        <source>O campo &quot;Nosso Número&quot; não pode ser zero, para títulos com modalidade pagamento 31!</source>
        <translation>¡El campo &quot;Nuestro Número&quot; no puede ser cero para títulos con modalidad de pago 31!</translation>
    </message>
    <message>
        <source>O campo &quot;Receita Bruta Acumulada&quot; não pode ser zero, para títulos com modalidade pagamento 05!</source>
        <translation>¡El campo &quot;Ingreso Bruto Acumulado&quot; no puede ser cero para títulos con modalidad de pago 05!</translation>
    </message>
    <message>
        <source>O campo &quot;Receita Bruta Acumulada&quot; não pode ser zero, para títulos com modalidade pagamento 18!</source>
        <translation>¡El campo &quot;Ingreso Bruto Acumulado&quot; no puede ser cero para títulos con modalidad de pago 18!</translation>
    </message>
    <message>
        <source>O campo &quot;carteira&quot; não pode ser zero, para títulos com modalidade pagamento 30 ou 31!</source>
        <translation>¡El campo &quot;cartera&quot; no puede ser cero para títulos con modalidad de pago 30 o 31!</translation>
    </message>
    <message>
        <source>O campo &quot;carteira&quot; não pode ser zero, para títulos com modalidade pagamento 31!</source>
        <translation>¡El campo &quot;cartera&quot; no puede ser cero para títulos con modalidad de pago 31!</translation>
    </message>
    <message>
        <source>Os campos &quot;Versão Layout Arquivo&quot; e &quot;Densidade Gravação Remessa&quot; não estão preenchidos corretamente no Cadastro do Banco %1</source>
        <translation>Los campos &quot;Versión Diseño Archivo&quot; y &quot;Densidad Grabación Remesa&quot; no están llenados correctamente en el Registro del Banco %1</translation>
    </message>
    <message>
        <source>Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!</source>
        <translation>¡Para la modalidad de pago 01 y tipo de documento 01 o 03, este número de título no es válido!</translation>
    </message>
    <message>
        <source>Verifique a Agencia e dígito da Agência!</source>
        <translation>¡Verifique la agencia y el dígito de la agencia!</translation>
    </message>
    <message>
        <source>Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!</source>
        <translation>¡Verifique la agencia, la cuenta corriente y el dígito de la cuenta corriente!</translation>
    </message>
    <message>
        <source>Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!</source>
        <translation>¡Verifique la agencia, el dígito de la agencia, la cuenta corriente y el dígito de la cuenta corriente!</translation>
    </message>
    <message>
        <source>&quot;Pagamento&quot; obriga que seja informado a linha digitável do boleto!</source>
        <translation>¡&quot;Pago&quot; exige que se informe la línea digitable del boleto!</translation>
    </message>
    <message>
        <source>&quot;Tipo de Serviço&quot; inválido ou não preenchido!</source>
        <translation>¡&quot;Tipo de Servicio&quot; inválido o no informado!</translation>
    </message>
    <message>
        <source>É necessário informar o N° da OC no campo &quot;N° titulo banco&quot; no cadastro de titulos à pagar!</source>
        <translation>¡Es necesario informar el N° de la OC en el campo &quot;N° título banco&quot; del registro de títulos a pagar!</translation>
    </message>
    <message>
        <source>É necessário informar o &quot;Campo Livre&quot;(25 posições) na modalidade de pagamento!</source>
        <translation>¡Es necesario informar el &quot;Campo Libre&quot; (25 posiciones) en la modalidad de pago!</translation>
    </message>
    <message>
        <source>É necessário informar o &quot;Nosso Número&quot; na modalidade de pagamento!</source>
        <translation>¡Es necesario informar el &quot;Nuestro Número&quot; en la modalidad de pago!</translation>
    </message>
    <message>
        <source>É necessário informar o &quot;%1&quot; na modalidade de pagamento!</source>
        <translation>¡Es necesario informar el &quot;%1&quot; en la modalidad de pago!</translation>
    </message>
    <message>
        <source>Código Banco Favorecido</source>
        <translation>Código del Banco del Beneficiario</translation>
    </message>
    <message>
        <source>Dígito do Código de Barra</source>
        <translation>Dígito del Código de Barras</translation>
    </message>
    <message>
        <source>Fator de Vencimento</source>
        <translation>Factor de Vencimiento</translation>
    </message>
    <message>
        <source>Campo Livre</source>
        <translation>Campo Libre</translation>
    </message>
    <message>
        <source>Valor Documento</source>
        <translation>Valor del Documento</translation>
    </message>
    <message>
        <source>Para esta modalidade %1 o banco do favorecido deve ser 409-Unibanco!</source>
        <translation>¡Para esta modalidad %1 el banco del beneficiario debe ser 409-Unibanco!</translation>
    </message>
    <message>
        <source>Para esta modalidade %1 deve ser informado no campo &quot;Câmaras de Compensação&quot; a opção DOC ou TED!</source>
        <translation>¡Para esta modalidad %1 debe informarse en el campo &quot;Cámaras de Compensación&quot; la opción DOC o TED!</translation>
    </message>
    <message>
        <source>CPF %1 está inválido!</source>
        <translation>¡El CPF %1 es inválido!</translation>
    </message>
    <message>
        <source>CNPJ %1 está inválido!</source>
        <translation>¡El CNPJ %1 es inválido!</translation>
    </message>
    <message>
        <source>Banco de dados &quot;Data_Base&quot; não encontrado.</source>
        <translation>Base de datos &quot;Data_Base&quot; no encontrada.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>No fue posible crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No fue posible grabar el archivo %1.</translation>
    </message>
    <message>
        <source>Ajustar</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Largura</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Aumentar</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Diminuir</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Salvar &amp;PDF</source>
        <translation>Guardar &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Exceção desconhecida</source>
        <translation>Excepción desconocida</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1.</source>
        <translation>No fue posible crear el archivo %1.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão de %1.</source>
        <translation>No fue posible iniciar la impresión de %1.</translation>
    </message>
    <message>
        <source>Operação de envio cancelada !</source>
        <translation>¡Operación de envío cancelada!</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>No fue posible leer el archivo %1</translation>
    </message>
    <message>
        <source>Inconsistências Arquivo Remessa Pag-For</source>
        <translation>Inconsistencias Archivo Remesa Pag-For</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Arquivo com erro na linha %1 (Tamanho inválido).&#xd;Tente gerá-lo novamente!</source>
        <translation>Archivo con error en la línea %1 (Tamaño inválido).&#xd;¡Intente generarlo nuevamente!</translation>
    </message>
    <message>
        <source>Problemas com o Header do arquivo, tente gerá-lo novamente!</source>
        <translation>Problemas con el encabezado del archivo, ¡intente generarlo nuevamente!</translation>
    </message>
    <message>
        <source>Problemas com o Header do Lote, tente gerá-lo novamente!</source>
        <translation>Problemas con el encabezado del lote, ¡intente generarlo nuevamente!</translation>
    </message>
    <message>
        <source>Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!</source>
        <translation>Problemas con el encabezado del archivo (línea 1). ¡Intente generarlo nuevamente!</translation>
    </message>
    <message>
        <source>Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!</source>
        <translation>Problemas con el final del archivo, ¡falta el registro de cierre (trailer)! ¡Intente generarlo nuevamente!</translation>
    </message>
    <message>
        <source>Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!</source>
        <translation>¡Problemas con el registro de cierre (trailer) (línea %1)! ¡Intente generarlo nuevamente!</translation>
    </message>
    <message>
        <source>Faltando linhas no arquivo, tente gerá-lo novamente!</source>
        <translation>Faltan líneas en el archivo, ¡intente generarlo nuevamente!</translation>
    </message>
    <message>
        <source>A quantidade de títulos que deveriam ser enviados ao banco,&#xd;não confere com a quantidade gerada!</source>
        <translation>¡La cantidad de títulos que deberían ser enviados al banco,&#xd;no coincide con la cantidad generada!</translation>
    </message>
    <message>
        <source>A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,&#xd;não confere com a quantidade gerada!</source>
        <translation>¡La cantidad de títulos/asientos que deberían ser enviados al banco,&#xd;no coincide con la cantidad generada!</translation>
    </message>
    <message>
        <source>O Valor Total a Pagar não confere com a soma &#xd;dos valores de pagamento de cada título!</source>
        <translation>¡El Valor Total a Pagar no coincide con la suma &#xd;de los valores de pago de cada título!</translation>
    </message>
    <message>
        <source> gerado !</source>
        <translation> generado!</translation>
    </message>
    <message>
        <source>Nome de arquivo vazio.</source>
        <translation>Nombre de archivo vacío.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo %1: %2</source>
        <translation>No fue posible abrir el archivo %1: %2</translation>
    </message>
    <message>
        <source>Erro ao ler o arquivo %1: %2</source>
        <translation>Error al leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>Confirmação de Pagamentos</source>
        <translation>Confirmación de Pagos</translation>
    </message>
    <message>
        <source>Confirmação de Agendamento</source>
        <translation>Confirmación de Programación</translation>
    </message>
    <message>
        <source>Consistência de Arquivo</source>
        <translation>Consistencia de Archivo</translation>
    </message>
    <message>
        <source> gerado!</source>
        <translation> generado!</translation>
    </message>
    <message>
        <source>Os títulos e a impressora do programa principal são necessários.</source>
        <translation>Se necesitan los títulos y la impresora del programa principal.</translation>
    </message>
    <message>
        <source>A nota faturada do programa principal é necessária.</source>
        <translation>Se necesita la factura del programa principal.</translation>
    </message>
    <message>
        <source>Condições Especiais</source>
        <translation>Condiciones Especiales</translation>
    </message>
    <message>
        <source>Este pagamento já foi enviado por outro usuário!</source>
        <translation>¡Este pago ya fue enviado por otro usuario!</translation>
    </message>
    <message>
        <source>O banco de dados está ocupado por outro usuário. O pagamento não foi enviado; tente novamente.</source>
        <translation>La base de datos está ocupada por otro usuario. El pago no fue enviado; inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>O lote %1 (forma de lançamento %2) teria %3 registros: um lote CNAB 240 comporta no máximo 99999. Divida o pagamento!</source>
        <translation>El lote %1 (forma de lanzamiento %2) tendría %3 registros: un lote CNAB 240 admite como máximo 99999. ¡Divida el pago!</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Cheque</source>
        <translation>&amp;Cheque</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Relação</source>
        <translation>&amp;Relación</translation>
    </message>
    <message>
        <source>&amp;Verso</source>
        <translation>&amp;Dorso</translation>
    </message>
    <message>
        <source>A fila de impressão "file:" não diz o caminho do arquivo.</source>
        <translation>La cola de impresión "file:" no indica la ruta del archivo.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não aceita trabalhos: o arquivo não pode ser gravado na pasta %2.</source>
        <translation>La cola de impresión %1 no acepta trabajos: el archivo no puede grabarse en la carpeta %2.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 está recusando trabalhos: nada foi impresso. Peça a quem cuida das impressoras que volte a aceitar trabalhos nela.</source>
        <translation>La cola de impresión %1 está rechazando trabajos: no se imprimió nada. Pida a quien cuida de las impresoras que vuelva a aceptar trabajos en ella.</translation>
    </message>
    <message>
        <source>Motivo dado na fila: %1</source>
        <translation>Motivo dado en la cola: %1</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não existe neste computador: nada foi impresso. Verifique o nome da fila na configuração da impressora matricial.</source>
        <translation>La cola de impresión %1 no existe en esta computadora: no se imprimió nada. Verifique el nombre de la cola en la configuración de la impresora matricial.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !</source>
        <translation>ATENCIÓN: ¡Es necesario seleccionar los cheques para emitir el recibo!</translation>
    </message>
    <message>
        <source>Adiciona registros</source>
        <translation>Agrega registros</translation>
    </message>
    <message>
        <source>Adicionar Cheques</source>
        <translation>Agregar Cheques</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Agência Inexistente !</source>
        <translation>¡Agencia inexistente!</translation>
    </message>
    <message>
        <source>Banco %1 não encontrado.</source>
        <translation>Banco %1 no encontrado.</translation>
    </message>
    <message>
        <source>Banco Inexistente !</source>
        <translation>¡Banco inexistente!</translation>
    </message>
    <message>
        <source>Boletos gravados no arquivo %1.</source>
        <translation>Boletos grabados en el archivo %1.</translation>
    </message>
    <message>
        <source>Cheque %1 não encontrado na lista.</source>
        <translation>Cheque %1 no encontrado en la lista.</translation>
    </message>
    <message>
        <source>Conta Inexistente !</source>
        <translation>¡Cuenta inexistente!</translation>
    </message>
    <message>
        <source>Cóp&amp;ia </source>
        <translation>Cop&amp;ia </translation>
    </message>
    <message>
        <source>Cópia</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Deseja excluir o registro ?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Deseja imprimir a relação de cheques emitidos ?</source>
        <translation>¿Desea imprimir la relación de cheques emitidos?</translation>
    </message>
    <message>
        <source>os versos</source>
        <translation>los dorsos</translation>
    </message>
    <message>
        <source>as cópias</source>
        <translation>las copias</translation>
    </message>
    <message>
        <source>a relação de cheques emitidos</source>
        <translation>la relación de cheques emitidos</translation>
    </message>
    <message>
        <source>Os cheques %1 a %2 foram numerados e saíram da lista de impressão, mas não foi impresso:
%3
Para imprimir de novo, ponha os cheques na lista (Adiciona, Impressos) e use o botão do documento.</source>
        <translation>Los cheques %1 a %2 fueron numerados y salieron de la lista de impresión, pero no se imprimió:
%3
Para imprimirlo de nuevo, ponga los cheques en la lista (Agrega, Impresos) y use el botón del documento.</translation>
    </message>
    <message>
        <source>Cheques gravados no arquivo %1.</source>
        <translation>Cheques grabados en el archivo %1.</translation>
    </message>
    <message>
        <source>Versos dos cheques gravados no arquivo %1.</source>
        <translation>Dorsos de los cheques grabados en el archivo %1.</translation>
    </message>
    <message>
        <source>Deseja imprimir a(s) cópia(s) de cheque(s) ?</source>
        <translation>¿Desea imprimir la(s) copia(s) de cheque(s)?</translation>
    </message>
    <message>
        <source>Deseja imprimir o(s) cheque(s) ?</source>
        <translation>¿Desea imprimir el(los) cheque(s)?</translation>
    </message>
    <message>
        <source>Deseja imprimir o(s) verso(s) do(s) cheque(s) ?</source>
        <translation>¿Desea imprimir el(los) dorso(s) del(los) cheque(s)?</translation>
    </message>
    <message>
        <source>Este registro já existe !</source>
        <translation>¡Este registro ya existe!</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>Executa</source>
        <translation>Ejecuta</translation>
    </message>
    <message>
        <source>E&amp;xecuta</source>
        <translation>E&amp;jecuta</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Ejecuta la consulta</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Impressos</source>
        <translation>Impresos</translation>
    </message>
    <message>
        <source>Impressão dos Cheques</source>
        <translation>Impresión de Cheques</translation>
    </message>
    <message>
        <source>Imprime cheques</source>
        <translation>Imprime cheques</translation>
    </message>
    <message>
        <source>Imprime cópia de cheque</source>
        <translation>Imprime copia de cheque</translation>
    </message>
    <message>
        <source>Imprime recibo</source>
        <translation>Imprime recibo</translation>
    </message>
    <message>
        <source>Informe o número da cópia cheque...</source>
        <translation>Informe el número de la copia del cheque...</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Inicial</translation>
    </message>
    <message>
        <source>Modifica o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>Modificar Cheque</source>
        <translation>Modificar Cheque</translation>
    </message>
    <message>
        <source>Nada a imprimir: a conta %1 não tem cheques sem número na lista.</source>
        <translation>Nada que imprimir: la cuenta %1 no tiene cheques sin número en la lista.</translation>
    </message>
    <message>
        <source>Nada a imprimir: a lista de cheques da conta está vazia, a relação de cheques emitidos não foi gerada.</source>
        <translation>Nada que imprimir: la lista de cheques de la cuenta está vacía; la relación de cheques emitidos no fue generada.</translation>
    </message>
    <message>
        <source>Nada a imprimir: a lista de cheques da conta está vazia, nenhuma cópia foi gerada.</source>
        <translation>Nada que imprimir: la lista de cheques de la cuenta está vacía; no se generó ninguna copia.</translation>
    </message>
    <message>
        <source>Nada a imprimir: informe o banco, a agência e a conta dos cheques.</source>
        <translation>Nada que imprimir: informe el banco, la agencia y la cuenta de los cheques.</translation>
    </message>
    <message>
        <source>Nenhuma duplicata a imprimir: os títulos escolhidos não existem ou já foram baixados.</source>
        <translation>Ninguna duplicata que imprimir: los títulos elegidos no existen o ya fueron dados de baja.</translation>
    </message>
    <message>
        <source>Nenhuma duplicata a imprimir: nenhum título foi escolhido para impressão.</source>
        <translation>Ninguna duplicata para imprimir: no se eligió ningún título para imprimir.</translation>
    </message>
    <message>
        <source>Nenhuma impressora matricial configurada. Informe a fila de impressão (uma fila do CUPS, ou "file:" seguido do caminho de um arquivo) na variável de ambiente %1 ou na chave "%2" do arquivo de configuração %3.</source>
        <translation>Ninguna impresora matricial configurada. Informe la cola de impresión (una cola de CUPS, o "file:" seguido de la ruta de un archivo) en la variable de entorno %1 o en la clave "%2" del archivo de configuración %3.</translation>
    </message>
    <message>
        <source>Nome de fila de impressão inválido: "%1".</source>
        <translation>Nombre de cola de impresión inválido: "%1".</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Numeração de Cheques</source>
        <translation>Numeración de Cheques</translation>
    </message>
    <message>
        <source>Nº</source>
        <translation>Nº</translation>
    </message>
    <message>
        <source>Não Impressos</source>
        <translation>No Impresos</translation>
    </message>
    <message>
        <source>Não foi possível consultar a fila de impressão %1: o comando lpstat não pôde ser executado.</source>
        <translation>No fue posible consultar la cola de impresión %1: el comando lpstat no pudo ejecutarse.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No fue posible grabar %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler %1: %2</source>
        <translation>No fue posible leer %1: %2</translation>
    </message>
    <message>
        <source>Não é possível gravar o PDF %1: a pasta %2 não existe ou não aceita arquivos.</source>
        <translation>No es posible grabar el PDF %1: la carpeta %2 no existe o no acepta archivos.</translation>
    </message>
    <message>
        <source>Número inicial e/ou final não pode ser ZERO !</source>
        <translation>¡El número inicial y/o final no puede ser CERO!</translation>
    </message>
    <message>
        <source>Número inicial não pode ser maior que o final !</source>
        <translation>¡El número inicial no puede ser mayor que el final!</translation>
    </message>
    <message>
        <source>Período inicial e/ou final não pode ficar em branco !</source>
        <translation>¡El período inicial y/o final no puede quedar en blanco!</translation>
    </message>
    <message>
        <source>Período inicial não pode ser maior que o final !</source>
        <translation>¡El período inicial no puede ser mayor que el final!</translation>
    </message>
    <message>
        <source>Pesquisa Número das Contas</source>
        <translation>Búsqueda de Números de Cuenta</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Nome do Banco</source>
        <translation>Nombre del Banco</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nro. da Conta</source>
        <translation>Nro. de la Cuenta</translation>
    </message>
    <message>
        <source>Reci&amp;bo</source>
        <translation>Reci&amp;bo</translation>
    </message>
    <message>
        <source>Recibo</source>
        <translation>Recibo</translation>
    </message>
    <message>
        <source>Selecio&amp;nar Todos</source>
        <translation>Selecci&amp;onar Todos</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>A impressão não foi aberta (Abrir).</source>
        <translation>La impresión no fue abierta (Abrir).</translation>
    </message>
    <message>
        <source>Não foi possível criar %1: %2</source>
        <translation>No fue posible crear %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta de impressão %1.</source>
        <translation>No fue posible crear la carpeta de impresión %1.</translation>
    </message>
    <message>
        <source>Não foi possível escrever na impressora %1: %2.</source>
        <translation>No fue posible escribir en la impresora %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a cópia da impressão em %1: %2.</source>
        <translation>No fue posible grabar la copia de la impresión en %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de impressão %1: %2.</source>
        <translation>No fue posible grabar el archivo de impresión %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o comando lp para a fila de impressão %1.</source>
        <translation>No fue posible iniciar el comando lp para la cola de impresión %1.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não confirmou o trabalho: o lp não respondeu em %2 s e foi interrompido. Veja na fila se o trabalho chegou antes de imprimir de novo.</source>
        <translation>La cola de impresión %1 no confirmó el trabajo: lp no respondió en %2 s y fue interrumpido. Vea en la cola si el trabajo llegó antes de imprimir de nuevo.</translation>
    </message>
    <message>
        <source>A fila de impressão %1 não recebeu o trabalho; nada foi impresso. Resposta do lp: %2</source>
        <translation>La cola de impresión %1 no recibió el trabajo; no se imprimió nada. Respuesta de lp: %2</translation>
    </message>
    <message>
        <source>terminou com o código %1</source>
        <translation>terminó con el código %1</translation>
    </message>
    <message>
        <source>O trabalho foi entregue à fila de impressão %1, mas a fila está pausada: o trabalho espera na fila %1 até que ela seja retomada.</source>
        <translation>El trabajo fue entregado a la cola de impresión %1, pero la cola está en pausa: el trabajo espera en la cola %1 hasta que se reanude.</translation>
    </message>
    <message>
        <source>O caractere "%1" (U+%2) do texto "%3" não pode ser impresso na impressora matricial.</source>
        <translation>El carácter "%1" (U+%2) del texto "%3" no puede imprimirse en la impresora matricial.</translation>
    </message>
    <message>
        <source>Posição de impressão inválida: coluna %1.</source>
        <translation>Posición de impresión inválida: columna %1.</translation>
    </message>
    <message>
        <source>Posição de impressão inválida: linha %1 de uma página de %2 linhas.</source>
        <translation>Posición de impresión inválida: línea %1 de una página de %2 líneas.</translation>
    </message>
    <message>
        <source>Posição de impressão inválida: linha %1, coluna %2.</source>
        <translation>Posición de impresión inválida: línea %1, columna %2.</translation>
    </message>
    <message>
        <source>Tamanho de página inválido: %1 linhas, %2 colunas.</source>
        <translation>Tamaño de página inválido: %1 líneas, %2 columnas.</translation>
    </message>
    <message>
        <source>Relação Cheques Emitidos</source>
        <translation>Relación de Cheques Emitidos</translation>
    </message>
    <message>
        <source>Banco: </source>
        <translation>Banco: </translation>
    </message>
    <message>
        <source>Cta. Contabil</source>
        <translation>Cta. Contable</translation>
    </message>
    <message>
        <source>No. Título</source>
        <translation>N.º Título</translation>
    </message>
    <message>
        <source>No. Tit. Banco</source>
        <translation>N.º Tít. Banco</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>O caractere "%1" não pode ser gravado na cópia do cheque.</source>
        <translation>El carácter "%1" no puede grabarse en la copia del cheque.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>No fue posible leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>não é um arquivo comum</source>
        <translation>no es un archivo común</translation>
    </message>
    <message>
        <source>Arquivo %1 gravado: ele recebe esse nome quando a transação em andamento for confirmada; se ela for desfeita, o arquivo é removido.</source>
        <translation>Archivo %1 grabado: recibe ese nombre cuando se confirme la transacción en curso; si se deshace, el archivo se elimina.</translation>
    </message>
    <message>
        <source>O pagamento %1 foi registrado como enviado e o arquivo %2 tem seu nome, mas a pasta não pôde ser gravada no disco: %3. Confira o arquivo antes de levá-lo ao banco.</source>
        <translation>El pago %1 se registró como enviado y el archivo %2 tiene su nombre, pero la carpeta no pudo grabarse en el disco: %3. Revise el archivo antes de llevarlo al banco.</translation>
    </message>
    <message>
        <source>O arquivo %1 não pode ser gravado: o diretório já tem um arquivo de trabalho com o nome dele que este envio não criou! Por favor, digite outro nome!</source>
        <translation>¡El archivo %1 no puede grabarse: el directorio ya tiene un archivo de trabajo con su nombre que este envío no creó! ¡Por favor, escriba otro nombre!</translation>
    </message>
</context>
</TS>
