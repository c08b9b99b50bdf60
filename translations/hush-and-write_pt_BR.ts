<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>OfflinePage</name>
    <message>
        <location filename="../web/src/page-texts.js" line="+60"/>
        <source>Hush-And-Write: open and seal notes</source>
        <translation>Hush-And-Write: abrir e selar notas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page works offline and sends nothing: your text, notes and phrases never leave this device.</source>
        <translation>Esta página funciona offline e não envia nada: seu texto, suas notas e suas frases secretas nunca saem deste aparelho.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page needs JavaScript to open and seal notes. It runs only in this browser, and sends nothing.</source>
        <translation>Esta página precisa de JavaScript para abrir e selar notas. Ele roda só neste navegador e não envia nada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase and cipher</source>
        <translation>Frase secreta e cifra</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase again, to seal</source>
        <translation>A frase de novo, para selar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cipher, to seal</source>
        <translation>Cifra, para selar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a file</source>
        <translation>Abrir um arquivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>or drop one on the page: a note goes into Note, any other text into Text.</source>
        <translation>ou solte um na página: uma nota vai para “Nota”, qualquer outro texto para “Texto”.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copied.</source>
        <translation>Copiado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the text</source>
        <translation>Copiar o texto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the text</source>
        <translation>Salvar o texto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the note</source>
        <translation>Copiar a nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the note</source>
        <translation>Salvar a nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type or paste the text to seal.</source>
        <translation>Digite ou cole o texto a selar.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paste a note here, or a whole e-mail with a note in it.</source>
        <translation>Cole aqui uma nota, ou um e-mail inteiro que contenha uma.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal into a note</source>
        <translation>Selar em uma nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the note</source>
        <translation>Abrir a nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What to do</source>
        <translation>O que fazer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a note</source>
        <translation>Abrir uma nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal a text</source>
        <translation>Selar um texto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notes sealed here open in the Hush-And-Write editor and with haw open, and theirs open here. A phrase becomes a key through PBKDF2-HMAC-SHA256 with 600,000 iterations. Ctrl+Enter in a field seals the text or opens the note. Enter in the phrase box opens the note when there is one to open, or goes on to the second phrase box, where Enter seals the text.</source>
        <translation>Notas seladas aqui abrem no editor Hush-And-Write e com haw open, e as dele abrem aqui. Uma frase secreta vira chave por PBKDF2-HMAC-SHA256 com 600.000 iterações. Ctrl+Enter em um campo sela o texto ou abre a nota. Enter no campo da frase abre a nota quando há uma para abrir; senão, passa para o segundo campo da frase, onde Enter sela o texto.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Suggested phrases are drawn from the word list of the Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</source>
        <translation>As frases sugeridas são sorteadas da lista de palavras da Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is open.</source>
        <translation>A nota está aberta.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is sealed.</source>
        <translation>A nota está selada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file is open.</source>
        <translation>O arquivo está aberto.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved as %1.</source>
        <translation>Salvo como %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Detail: %1</source>
        <translation>Detalhe: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page must be opened from a file or over HTTPS to do this: the browser offers its cryptography only there.</source>
        <translation>Para isso, esta página precisa ser aberta de um arquivo ou por HTTPS: só ali o navegador oferece sua criptografia.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reading the note…</source>
        <translation>Lendo a nota…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key…</source>
        <translation>Derivando a chave…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key again, with the phrase in another Unicode form…</source>
        <translation>Derivando a chave de novo, com a frase em outra forma Unicode…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypting…</source>
        <translation>Descriptografando…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypting…</source>
        <translation>Criptografando…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Showing the result…</source>
        <translation>Mostrando o resultado…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading the file…</source>
        <translation>Lendo o arquivo…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A note of %1, too large to show whole here. Its first lines:</source>
        <translation>Uma nota de %1, grande demais para mostrar inteira aqui. Suas primeiras linhas:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A text of %1, too large to show whole here. Its first lines:</source>
        <translation>Um texto de %1, grande demais para mostrar inteiro aqui. Suas primeiras linhas:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy and Save take all of it.</source>
        <translation>“Copiar” e “Salvar” levam tudo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Empty the box</source>
        <translation>Esvaziar o campo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save the note&apos;s content as %1</source>
        <translation>Salvar o conteúdo da nota como %1</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <location filename="../src/ui/app_application.cpp" line="+35"/>
        <source>Unknown exception</source>
        <translation>Exceção desconhecida</translation>
    </message>
    <message>
        <location filename="../src/ui/ui_seam.cpp" line="+53"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/ui/main_form_files.cpp" line="+35"/>
        <source>Hush-And-Write (*.haw)</source>
        <translation>Hush-And-Write (*.haw)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Text (*.txt)</source>
        <translation>Texto (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All Files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
</context>
<context>
    <name>Screenshot</name>
    <message>
        <location filename="../src/app/screenshot.cpp" line="+60"/>
        <source>Meeting notes, 14 March

The spare key is with Ana at the bakery until Friday.
Alarm code: ask in person, never by mail.

Encrypt turns the whole text into a note that survives e-mail and chat.</source>
        <translation>Anotações da reunião, 14 de março

A chave reserva fica com a Ana na padaria até sexta-feira.
Código do alarme: pergunte pessoalmente, nunca por e-mail.

Criptografar transforma o texto inteiro em uma nota que resiste ao e-mail e ao chat.</translation>
    </message>
</context>
<context>
    <name>THawCommandRules</name>
    <message>
        <location filename="../src/session/command_rules.cpp" line="+14"/>
        <source>There is no text to encrypt.</source>
        <translation>Não há texto para criptografar.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This text is already encrypted.  Are you sure you want to encrypt it again?</source>
        <translation>Este texto já está criptografado.  Tem certeza de que deseja criptografá-lo de novo?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A phrase is required, or tick &quot;Scramble without a phrase&quot;.</source>
        <translation>É preciso uma frase secreta, ou marque “Embaralhar sem frase secreta”.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>There is no text to decrypt.</source>
        <translation>Não há texto para descriptografar.</translation>
    </message>
</context>
<context>
    <name>THawStatusTexts</name>
    <message numerus="yes">
        <location filename="../src/session/status_texts.cpp" line="+20"/>
        <source> %1 byte(s) selected</source>
        <translation>
            <numerusform> %1 byte selecionado</numerusform>
            <numerusform> %1 bytes selecionados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source> %1 byte(s)</source>
        <translation>
            <numerusform> %1 byte</numerusform>
            <numerusform> %1 bytes</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source> Encrypted Text</source>
        <translation> Texto criptografado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Scrambled Text</source>
        <translation> Texto embaralhado</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Normal Text</source>
        <translation> Texto normal</translation>
    </message>
</context>
<context>
    <name>haw::THawFindBar</name>
    <message>
        <location filename="../src/ui/find_bar.cpp" line="+42"/>
        <source>F&amp;ind:</source>
        <translation>&amp;Localizar:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Find</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Previous</source>
        <translation>A&amp;nterior</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find previous (Shift+F3)</source>
        <translation>Localizar anterior (Shift+F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Next</source>
        <translation>Pró&amp;xima</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find next (F3)</source>
        <translation>Localizar próxima (F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Match &amp;case</source>
        <translation>&amp;Maiúsc./minúsc.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Whole words</source>
        <translation>Palavra &amp;inteira</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Close (Esc)</source>
        <translation>Fechar (Esc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Replace wi&amp;th:</source>
        <translation>Substituir &amp;por:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace with</source>
        <translation>Substituir por</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Replace</source>
        <translation>&amp;Substituir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace A&amp;ll</source>
        <translation>Substituir &amp;tudo</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
</context>
<context>
    <name>haw::THawFindController</name>
    <message>
        <location filename="../src/ui/find_controller.cpp" line="+70"/>
        <location line="+55"/>
        <source>&quot;%1&quot; was not found.</source>
        <translation>Não foi possível localizar “%1”.</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Passed the start; continued at the end.</source>
        <translation>O início foi alcançado; a busca continuou a partir do fim.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed the end; continued at the start.</source>
        <translation>O fim foi alcançado; a busca continuou a partir do início.</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Replaced 1 occurrence.</source>
        <translation>1 ocorrência substituída.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Replaced %1 occurrences.</source>
        <translation>%1 ocorrências substituídas.</translation>
    </message>
</context>
<context>
    <name>haw::THawFontDialog</name>
    <message>
        <location filename="../src/ui/font_dialog.cpp" line="+61"/>
        <location line="+5"/>
        <location line="+1"/>
        <source>Font</source>
        <translation>Fonte</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Italic</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold Italic</source>
        <translation>Negrito itálico</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font style</source>
        <translation>Estilo da fonte</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Font:</source>
        <translation>&amp;Fonte:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font st&amp;yle:</source>
        <translation>&amp;Estilo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Size:</source>
        <translation>&amp;Tamanho:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sample</source>
        <translation>Exemplo</translation>
    </message>
</context>
<context>
    <name>haw::THawToolbarIcons</name>
    <message>
        <location filename="../src/ui/toolbar_icons.cpp" line="+88"/>
        <source>There is not enough memory for a toolbar image of %1 pixels</source>
        <translation>Não há memória suficiente para uma imagem da barra de ferramentas de %1 pixels</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The toolbar image %1 could not be read</source>
        <translation>Não foi possível ler a imagem da barra de ferramentas %1</translation>
    </message>
</context>
<context>
    <name>haw::TfrmAbout</name>
    <message>
        <location filename="../src/ui/about_form.cpp" line="+29"/>
        <source>About Hush-And-Write</source>
        <translation>Sobre o Hush-And-Write</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Passphrase-protected notes for e-mail and chat.</source>
        <translation>Notas protegidas por frase secreta para e-mail e chat.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>AES-256-GCM, AES-256-CBC + HMAC-SHA256 or ChaCha20-Poly1305, keyed by PBKDF2-HMAC-SHA256 (600,000 iterations, 16-byte salt).  All three are authenticated: a wrong phrase or an altered note fails instead of producing garbage.</source>
        <translation>AES-256-GCM, AES-256-CBC + HMAC-SHA256 ou ChaCha20-Poly1305, com chave derivada por PBKDF2-HMAC-SHA256 (600.000 iterações, salt de 16 bytes).  Os três são autenticados: uma frase secreta errada ou uma nota alterada resulta em erro em vez de produzir lixo.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+4"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>haw::TfrmHelp</name>
    <message>
        <location filename="../src/ui/help_form.cpp" line="+79"/>
        <source>Getting started</source>
        <translation>Primeiros passos</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Encrypting</source>
        <translation>Criptografar</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Decrypting</source>
        <translation>Descriptografar</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Scramble without a phrase</source>
        <translation>Embaralhar sem frase secreta</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Choosing a cipher</source>
        <translation>Como escolher a cifra</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Choosing a phrase</source>
        <translation>Como escolher a frase secreta</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Files and format</source>
        <translation>Arquivos e formato</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Keyboard shortcuts</source>
        <translation>Atalhos de teclado</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>What it does not protect against</source>
        <translation>Contra o que não protege</translation>
    </message>
    <message>
        <location line="-113"/>
        <source>Hush-And-Write turns a piece of text into a block of plain ASCII that you can paste into e-mail, a chat window, or anywhere else text survives.

1. Type or paste your text.
2. Action | Encrypt (Ctrl+E).
3. Pick a phrase, confirm it.
4. Copy the result and send it.

The other side pastes it in, presses Action | Decrypt (Ctrl+D) and types the same phrase.  Nothing else is needed: no keys, no accounts, no server.

The phrase is never stored anywhere.  If it is lost, the note is lost.</source>
        <translation>O Hush-And-Write transforma um texto em um bloco de ASCII simples que você pode colar em um e-mail, em uma janela de chat ou em qualquer outro lugar onde o texto chegue intacto.

1. Digite ou cole o seu texto.
2. Ação | Criptografar (Ctrl+E).
3. Escolha uma frase secreta e confirme-a.
4. Copie o resultado e envie.

Quem recebe cola o texto, escolhe Ação | Descriptografar (Ctrl+D) e digita a mesma frase.  Não é preciso mais nada: nem chaves, nem contas, nem servidor.

A frase secreta não é guardada em lugar nenhum.  Se ela se perder, a nota está perdida.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Action | Encrypt replaces the editor contents with the encrypted note.

You will be asked for a phrase, then asked again to confirm it.  If the two do not match you start over — that is deliberate, a typo in a passphrase cannot be recovered later.

The whole editor is encrypted, not just the selection.  The note names the cipher and the key-derivation settings it used, so it can always be opened again even if the program defaults change later.</source>
        <translation>Ação | Criptografar substitui o conteúdo do editor pela nota criptografada.

Será pedida uma frase secreta e depois pedida de novo para confirmar.  Se as duas não coincidirem, você recomeça — isso é proposital: um erro de digitação em uma frase secreta não tem conserto depois.

O editor inteiro é criptografado, não só a seleção.  A nota informa a cifra e os parâmetros de derivação de chave que usou, de modo que sempre poderá ser aberta de novo, mesmo que os padrões do programa mudem mais tarde.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Paste the note, then Action | Decrypt (Ctrl+D).

If the note needs a phrase, you will be asked for it.  If it does not (a scrambled note), it opens immediately.

A wrong phrase gives &quot;The phrase is wrong, or the note has been altered.&quot; rather than garbage: the encryption is authenticated, so a bad phrase and a tampered note are detected, not decoded.

Nothing is replaced until decryption succeeds.</source>
        <translation>Cole a nota e escolha Ação | Descriptografar (Ctrl+D).

Se a nota precisar de uma frase secreta, ela será pedida.  Se não precisar (uma nota embaralhada), ela se abre na hora.

Uma frase errada resulta em “A frase secreta está errada ou a nota foi alterada.” em vez de lixo: a criptografia é autenticada, então uma frase errada e uma nota adulterada são detectadas, e não decodificadas.

Nada é substituído enquanto a descriptografia não tiver sucesso.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tick &quot;Scramble without a phrase&quot; when encrypting and the note is encrypted with a fixed public key instead of one derived from a passphrase.

Anyone who has this program can read such a note.  It hides the text from someone who intercepts it and does not have the program — a casual reader, a mail server, a screenshot.

It is not confidentiality.  Use it when two people cannot exchange a secret; use a phrase for anything that matters.  The status bar calls these notes &quot;Scrambled Text&quot; rather than &quot;Encrypted Text&quot; for exactly that reason.</source>
        <translation>Marque “Embaralhar sem frase secreta” ao criptografar e a nota será criptografada com uma chave fixa e pública, em vez de uma chave derivada de uma frase secreta.

Qualquer pessoa que tenha este programa pode ler uma nota assim.  Ela esconde o texto de quem o intercepta e não tem o programa — um leitor curioso, um servidor de e-mail, uma captura de tela.

Isso não é confidencialidade.  Use quando duas pessoas não puderem combinar um segredo; para tudo o que importa, use uma frase secreta.  É exatamente por isso que a barra de status chama essas notas de “Texto embaralhado”, e não de “Texto criptografado”.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The drop-down after the Decrypt button picks the cipher used when encrypting.  It does not affect reading: every note says which cipher it used, and the program uses that.

AES-256-GCM (recommended)
  One pass, authenticated, hardware accelerated.  The default for a reason.

AES-256-CBC + HMAC-SHA256
  Encrypt-then-MAC with separate keys.  The classic construction, useful if a reader on the other side has CBC but not GCM.

ChaCha20-Poly1305
  An authenticated stream cipher, offered only when the system&apos;s cryptography library provides it.  Good on machines without AES acceleration.</source>
        <translation>A lista suspensa depois do botão Descriptografar escolhe a cifra usada ao criptografar.  Ela não afeta a leitura: cada nota informa qual cifra usou, e o programa usa essa.

AES-256-GCM (recomendado)
  Uma só passada, autenticada, acelerada por hardware.  O padrão, e não por acaso.

AES-256-CBC + HMAC-SHA256
  Encrypt-then-MAC com chaves separadas.  A construção clássica, útil se quem lê do outro lado tiver CBC, mas não GCM.

ChaCha20-Poly1305
  Uma cifra de fluxo autenticada, oferecida só quando a biblioteca de criptografia do sistema a fornece.  Boa em máquinas sem aceleração de AES.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The phrase is the whole security of the note.

Every guess costs the attacker 600,000 PBKDF2 iterations — about three-quarters of a second per guess on this machine, or tens of thousands per second on a modern graphics card.

So: &quot;password&quot; is found in seconds.  A short sentence is found by anyone who knows your context.  Four or five random words, or 16+ random characters, are out of reach.

A good pattern is four unrelated words: &quot;marble ladder october pigeon&quot;. Easy to type, hard to search.

There is no recovery, no hint, and no way to tell whether a phrase is strong until it matters.</source>
        <translation>Toda a segurança da nota está na frase secreta.

Cada tentativa custa ao atacante 600.000 iterações de PBKDF2 — cerca de três quartos de segundo por tentativa nesta máquina, ou dezenas de milhares por segundo em uma placa de vídeo moderna.

Ou seja: “senha” é descoberta em segundos.  Uma frase curta é descoberta por qualquer um que conheça o seu contexto.  Quatro ou cinco palavras aleatórias, ou 16 ou mais caracteres aleatórios, ficam fora de alcance.

Um bom modelo são quatro palavras sem relação entre si: “mármore escada outubro pombo”.  Fácil de digitar, difícil de adivinhar.

Não há recuperação, nem dica, nem como saber se uma frase é forte até a hora em que isso importa.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Action | Save File As writes the editor text to a file; the default extension is .haw, but any name works and the content is plain text.

A note looks like this:

  ********************** START  HUSH-AND-WRITE **********************
  HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256
  salt=... nonce=...
  &lt;base64 ciphertext, 64 columns&gt;
  **********************  END   HUSH-AND-WRITE  **********************

The second line names the cipher, the key derivation and its cost. Notes written by older versions, which lacked the cipher field, still open.

Settings live in HushAndWrite.ini next to the executable, or in ~/.config/HushAndWrite/ when that folder is not yours to write: font, colours, word wrap, chosen cipher, window size.  Delete the file to return to defaults.</source>
        <translation>Ação | Salvar arquivo como grava o texto do editor em um arquivo; a extensão padrão é .haw, mas qualquer nome serve e o conteúdo é texto simples.

Uma nota tem este formato:

  ********************** START  HUSH-AND-WRITE **********************
  HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256
  salt=... nonce=...
  &lt;base64 ciphertext, 64 columns&gt;
  **********************  END   HUSH-AND-WRITE  **********************

A segunda linha informa a cifra, a derivação de chave e o seu custo.  Notas gravadas por versões mais antigas, que não tinham o campo da cifra, continuam abrindo.

As configurações ficam em HushAndWrite.ini ao lado do executável, ou em ~/.config/HushAndWrite/ quando você não pode gravar naquela pasta: fonte, cores, quebra de linha, cifra escolhida, tamanho da janela.  Apague o arquivo para voltar aos padrões.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Ctrl+N   New
Ctrl+O   Open file
Ctrl+S   Save file as
Ctrl+E   Encrypt
Ctrl+D   Decrypt
Ctrl+X   Cut
Ctrl+C   Copy
Ctrl+V   Paste
Ctrl+Del Delete selection
Ctrl+Z   Undo
Ctrl+T   Text properties
F1       This help</source>
        <translation>Ctrl+N   Novo
Ctrl+O   Abrir arquivo
Ctrl+S   Salvar arquivo como
Ctrl+E   Criptografar
Ctrl+D   Descriptografar
Ctrl+X   Recortar
Ctrl+C   Copiar
Ctrl+V   Colar
Ctrl+Del Excluir a seleção
Ctrl+Z   Desfazer
Ctrl+T   Propriedades do texto
F1       Esta ajuda</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>A note is only as safe as the machine it is read on and the phrase that protects it.

Not protected:
  - a compromised computer: keyloggers, screen capture, the clipboard
  - a weak passphrase, however strong the cipher
  - metadata: the length of the plaintext is visible to anyone holding the note
  - the scramble mode, which is obfuscation and not encryption

The cipher itself comes from OpenSSL: AES-256 or ChaCha20, both authenticated. AES-256 keeps roughly 128-bit strength against Grover&apos;s algorithm.  No post-quantum key exchange is involved because there is no key exchange at all.</source>
        <translation>Uma nota só é tão segura quanto a máquina em que é lida e a frase secreta que a protege.

Sem proteção:
  - um computador comprometido: keyloggers, capturas de tela, a área de transferência
  - uma frase secreta fraca, por mais forte que seja a cifra
  - metadados: o tamanho do texto original fica visível para quem tiver a nota
  - o modo embaralhado, que é ofuscação e não criptografia

A cifra em si vem do OpenSSL: AES-256 ou ChaCha20, ambas autenticadas.  O AES-256 mantém cerca de 128 bits de força contra o algoritmo de Grover.  Não há troca de chaves pós-quântica envolvida porque não há troca de chaves nenhuma.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Hush-And-Write Help</source>
        <translation>Ajuda do Hush-And-Write</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Topics</source>
        <translation>Tópicos</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Topic text</source>
        <translation>Texto do tópico</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>More keys</source>
        <translation>Mais teclas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+F   Find
Ctrl+H   Replace
F3       Find next
Shift+F3 Find previous
Esc      Close the find bar

Tab types a tab in the text.  To leave the text by keyboard:
Ctrl+Tab        Next control
Ctrl+Shift+Tab  Previous control
F6              The text, the find bar and the cipher in turn
Shift+F6        The same, backwards</source>
        <translation>Ctrl+F   Localizar
Ctrl+H   Substituir
F3       Localizar próxima
Shift+F3 Localizar anterior
Esc      Fechar a barra de busca

Tab insere uma tabulação no texto.  Para sair do texto pelo teclado:
Ctrl+Tab        Próximo controle
Ctrl+Shift+Tab  Controle anterior
F6              O texto, a barra de busca e a cifra, um de cada vez
Shift+F6        O mesmo, de trás para frente</translation>
    </message>
</context>
<context>
    <name>haw::TfrmMain</name>
    <message>
        <location filename="../src/ui/main_form.cpp" line="+131"/>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>&amp;Action</source>
        <translation>&amp;Ação</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;New</source>
        <translation>&amp;Novo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Open File...</source>
        <translation>&amp;Abrir arquivo...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save File As...</source>
        <translation>&amp;Salvar arquivo como...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Encrypt</source>
        <translation>&amp;Criptografar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Decrypt</source>
        <translation>&amp;Descriptografar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Text &amp;Properties...</source>
        <translation>&amp;Propriedades do texto...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>E&amp;xit</source>
        <translation>Sa&amp;ir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Undo</source>
        <translation>&amp;Desfazer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cu&amp;t</source>
        <translation>Recor&amp;tar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Paste</source>
        <translation>Co&amp;lar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete</source>
        <translation>&amp;Excluir</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Se&amp;lect All</source>
        <translation>&amp;Selecionar tudo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>L&amp;ocalizar...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find &amp;Next</source>
        <translation>Localizar &amp;próxima</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Find Pre&amp;vious</source>
        <translation>Localizar &amp;anterior</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Replace...</source>
        <translation>Su&amp;bstituir...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Options</source>
        <translation>&amp;Opções</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Font...</source>
        <translation>&amp;Fonte...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Text Color...</source>
        <translation>Cor do &amp;texto...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Background Color...</source>
        <translation>Cor de f&amp;undo...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Word Wrap</source>
        <translation>Quebra de linha automática</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Clear Copied Text After 30 Seconds</source>
        <translation>&amp;Limpar o texto copiado após 30 segundos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Seal When the Screen Locks</source>
        <translation>&amp;Selar ao bloquear a tela</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>New (%1)</source>
        <translation>Novo (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open file (%1)</source>
        <translation>Abrir arquivo (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save file as (%1)</source>
        <translation>Salvar arquivo como (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cut (%1)</source>
        <translation>Recortar (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copy (%1)</source>
        <translation>Copiar (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste (%1)</source>
        <translation>Colar (%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete selection (%1)</source>
        <translation>Excluir a seleção (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Undo (%1)</source>
        <translation>Desfazer (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Encrypt (%1)</source>
        <translation>Criptografar (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt (%1)</source>
        <translation>Descriptografar (%1)</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="+270"/>
        <source>Sealed when the screen locked.</source>
        <translation>Selado ao bloquear a tela.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="-67"/>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Contents</source>
        <translation>&amp;Conteúdo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;About...</source>
        <translation>&amp;Sobre...</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>All</source>
        <translation>Tudo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select all</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Encrypt</source>
        <translation>Criptografar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt</source>
        <translation>Descriptografar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cipher</source>
        <translation>Cifra</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Cipher used when encrypting.  Decrypting reads the cipher from the note, so any of these opens any note.</source>
        <translation>Cifra usada ao criptografar.  A descriptografia lê a cifra da própria nota, então qualquer uma destas abre qualquer nota.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="-200"/>
        <source>The decrypted text is not valid UTF-8</source>
        <translation>O texto descriptografado não é UTF-8 válido</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_files.cpp" line="+15"/>
        <source>the file looks like UTF-16; only UTF-8 is supported</source>
        <translation>o arquivo parece estar em UTF-16; só há suporte a UTF-8</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file is not valid UTF-8 (it ends in the middle of a character)</source>
        <translation>o arquivo não é UTF-8 válido (termina no meio de um caractere)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the file is not valid UTF-8 (invalid byte at offset %1)</source>
        <translation>o arquivo não é UTF-8 válido (byte inválido na posição %1)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Clear text for new document?</source>
        <translation>Limpar o texto para um novo documento?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Replace existing text with the contents of the selected file?</source>
        <translation>Substituir o texto atual pelo conteúdo do arquivo selecionado?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Open File</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>There is no text that can be saved.</source>
        <translation>Não há texto que possa ser salvo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save File</source>
        <translation>Salvar arquivo</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>You must select some text to cut to the clipboard.</source>
        <translation>Selecione algum texto para recortá-lo para a área de transferência.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>You must select some text to copy to the clipboard.</source>
        <translation>Selecione algum texto para copiá-lo para a área de transferência.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The clipboard contains no text that can be pasted.</source>
        <translation>A área de transferência não contém texto que possa ser colado.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You must select some text to delete.</source>
        <translation>Selecione algum texto para excluí-lo.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="+91"/>
        <source>No action can be undone at this time.</source>
        <translation>Nenhuma ação pode ser desfeita no momento.</translation>
    </message>
    <message>
        <location line="-516"/>
        <source>Toolbar</source>
        <translation>Barra de ferramentas</translation>
    </message>
</context>
<context>
    <name>haw::TfrmPassword</name>
    <message>
        <location filename="../src/ui/password_form.cpp" line="+60"/>
        <location line="+115"/>
        <location line="+3"/>
        <source>Password Protection</source>
        <translation>Proteção por senha</translation>
    </message>
    <message>
        <location line="-98"/>
        <source>Phrase</source>
        <translation>Frase secreta</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <source>Show phrase</source>
        <translation>Mostrar a frase</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Scramble without a phrase</source>
        <translation>Embaralhar sem frase secreta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anyone who has Hush-And-Write can read this.  It hides the text from casual readers and nothing more.</source>
        <translation>Qualquer pessoa que tenha o Hush-And-Write pode ler isto.  Esconde o texto de olhares curiosos e nada mais.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+4"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Suggest</source>
        <translation>Sugerir</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Suggest a phrase</source>
        <translation>Sugerir uma frase secreta</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Confirm Phrase</source>
        <translation>Confirmar a frase</translation>
    </message>
</context>
<context>
    <name>haw::TfrmProperties</name>
    <message>
        <location filename="../src/ui/properties_form.cpp" line="+20"/>
        <source>Text Properties</source>
        <translation>Propriedades do texto</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Size:</source>
        <translation>Tamanho:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypted size:</source>
        <translation>Tamanho descriptografado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted:</source>
        <translation>Criptografado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Key derivation:</source>
        <translation>Derivação de chave:</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+5"/>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown (needs the phrase)</source>
        <translation>desconhecido (requer a frase secreta)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>scrambled</source>
        <translation>embaralhado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (no passphrase; anyone with the program can read it)</source>
        <translation>nenhuma (sem frase secreta; qualquer um com o programa pode ler)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>authenticated</source>
        <translation>autenticado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 iterations, %2-bit key</source>
        <translation>%L1 iterações, chave de %2 bits</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>n/a</source>
        <translation>não se aplica</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>plain text</source>
        <translation>texto simples</translation>
    </message>
</context>
<context>
    <name>haw::msg</name>
    <message>
        <location filename="../src/common/note_policy.h" line="+41"/>
        <source>Enter a phrase to protect this note:</source>
        <translation>Digite uma frase secreta para proteger esta nota:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re-enter the phrase to confirm:</source>
        <translation>Digite a frase secreta de novo para confirmar:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This note is password-protected.  Enter phrase:</source>
        <translation>Esta nota é protegida por senha.  Digite a frase secreta:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrases entered do not match.</source>
        <translation>As frases digitadas não coincidem.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The text could not be encrypted: </source>
        <translation>Não foi possível criptografar o texto: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be read: </source>
        <translation>Não foi possível ler o arquivo: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be saved: </source>
        <translation>Não foi possível salvar o arquivo: </translation>
    </message>
    <message>
        <location filename="../src/crypto/suites.cpp" line="+15"/>
        <source>AES-256-GCM (recommended)</source>
        <translation>AES-256-GCM (recomendado)</translation>
    </message>
    <message>
        <location filename="../src/notes/reader.cpp" line="+425"/>
        <source>The header and footer lines are not present.  This text does not appear to be encrypted.</source>
        <translation>As linhas de cabeçalho e de rodapé não estão presentes.  Este texto não parece estar criptografado.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The header line is not valid.  Unable to decrypt this text.</source>
        <translation>A linha de cabeçalho não é válida.  Não é possível descriptografar este texto.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This note was written by a newer version of Hush-And-Write.  Upgrade to read it.</source>
        <translation>Esta nota foi gravada por uma versão mais nova do Hush-And-Write.  Atualize o programa para lê-la.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The note is damaged and could not be read.</source>
        <translation>A nota está danificada e não pôde ser lida.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrase is wrong, or the note has been altered.</source>
        <translation>A frase secreta está errada ou a nota foi alterada.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The note header describes parameters this version cannot use.</source>
        <translation>O cabeçalho da nota descreve parâmetros que esta versão não consegue usar.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The note could not be read.</source>
        <translation>Não foi possível ler a nota.</translation>
    </message>
    <message>
        <location filename="../src/phrase/strength.h" line="+76"/>
        <source>%1 — %2 for an attacker with %3 GPUs</source>
        <translation>%1 — %2 para um atacante com %3 GPUs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weak</source>
        <translation>Fraca</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fair</source>
        <translation>Razoável</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Strong</source>
        <translation>Forte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Very strong</source>
        <translation>Muito forte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>less than a second</source>
        <translation>menos de um segundo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a second</source>
        <translation>cerca de um segundo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 seconds</source>
        <translation>cerca de %1 segundos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a minute</source>
        <translation>cerca de um minuto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 minutes</source>
        <translation>cerca de %1 minutos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about an hour</source>
        <translation>cerca de uma hora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 hours</source>
        <translation>cerca de %1 horas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a day</source>
        <translation>cerca de um dia</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 days</source>
        <translation>cerca de %1 dias</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a month</source>
        <translation>cerca de um mês</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 months</source>
        <translation>cerca de %1 meses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a year</source>
        <translation>cerca de um ano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 years</source>
        <translation>cerca de %1 anos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>centuries</source>
        <translation>séculos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than a million years</source>
        <translation>mais de um milhão de anos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quotes, lyrics, verses and titles are on attackers&apos; lists.</source>
        <translation>Citações, letras de música, versos e títulos estão nas listas dos atacantes.</translation>
    </message>
</context>
</TS>
