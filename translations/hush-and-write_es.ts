<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>OfflinePage</name>
    <message>
        <location filename="../web/src/page-texts.js" line="+60"/>
        <source>Hush-And-Write: open and seal notes</source>
        <translation>Hush-And-Write: abrir y sellar notas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page works offline and sends nothing: your text, notes and phrases never leave this device.</source>
        <translation>Esta página funciona sin conexión y no envía nada: su texto, sus notas y sus frases de contraseña nunca salen de este dispositivo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page needs JavaScript to open and seal notes. It runs only in this browser, and sends nothing.</source>
        <translation>Esta página necesita JavaScript para abrir y sellar notas. Solo se ejecuta en este navegador y no envía nada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase and cipher</source>
        <translation>Frase de contraseña y cifrado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase again, to seal</source>
        <translation>La frase otra vez, para sellar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cipher, to seal</source>
        <translation>Cifrado, para sellar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a file</source>
        <translation>Abrir un archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>or drop one on the page: a note goes into Note, any other text into Text.</source>
        <translation>o suelte uno en la página: una nota va a «Nota»; cualquier otro texto, a «Texto».</translation>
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
        <translation>Guardar</translation>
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
        <translation>Copiar el texto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the text</source>
        <translation>Guardar el texto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the note</source>
        <translation>Copiar la nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the note</source>
        <translation>Guardar la nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type or paste the text to seal.</source>
        <translation>Escriba o pegue el texto que quiere sellar.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paste a note here, or a whole e-mail with a note in it.</source>
        <translation>Pegue aquí una nota, o un correo entero que contenga una.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal into a note</source>
        <translation>Sellar en una nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the note</source>
        <translation>Abrir la nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What to do</source>
        <translation>Qué hacer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a note</source>
        <translation>Abrir una nota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal a text</source>
        <translation>Sellar un texto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notes sealed here open in the Hush-And-Write editor and with haw open, and theirs open here. A phrase becomes a key through PBKDF2-HMAC-SHA256 with 600,000 iterations. Ctrl+Enter in a field seals the text or opens the note. Enter in the phrase box opens the note when there is one to open, or goes on to the second phrase box, where Enter seals the text.</source>
        <translation>Las notas selladas aquí se abren en el editor Hush-And-Write y con haw open, y las suyas se abren aquí. Una frase de contraseña se convierte en clave mediante PBKDF2-HMAC-SHA256 con 600.000 iteraciones. Ctrl+Enter en un campo sella el texto o abre la nota. Intro en el campo de la frase abre la nota cuando hay una que abrir; si no, pasa al segundo campo de la frase, donde Intro sella el texto.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Suggested phrases are drawn from the word list of the Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</source>
        <translation>Las frases sugeridas se toman de la lista de palabras de la Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is open.</source>
        <translation>La nota está abierta.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is sealed.</source>
        <translation>La nota está sellada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file is open.</source>
        <translation>El archivo está abierto.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved as %1.</source>
        <translation>Guardado como %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Detail: %1</source>
        <translation>Detalle: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page must be opened from a file or over HTTPS to do this: the browser offers its cryptography only there.</source>
        <translation>Para esto, la página debe abrirse desde un archivo o por HTTPS: el navegador solo ofrece su criptografía allí.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reading the note…</source>
        <translation>Leyendo la nota…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key…</source>
        <translation>Derivando la clave…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key again, with the phrase in another Unicode form…</source>
        <translation>Derivando la clave de nuevo, con la frase en otra forma Unicode…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypting…</source>
        <translation>Descifrando…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypting…</source>
        <translation>Cifrando…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Showing the result…</source>
        <translation>Mostrando el resultado…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading the file…</source>
        <translation>Leyendo el archivo…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A note of %1, too large to show whole here. Its first lines:</source>
        <translation>Una nota de %1, demasiado grande para mostrarla entera aquí. Sus primeras líneas:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A text of %1, too large to show whole here. Its first lines:</source>
        <translation>Un texto de %1, demasiado grande para mostrarlo entero aquí. Sus primeras líneas:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy and Save take all of it.</source>
        <translation>«Copiar» y «Guardar» toman todo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Empty the box</source>
        <translation>Vaciar el campo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save the note&apos;s content as %1</source>
        <translation>Guardar el contenido de la nota como %1</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <location filename="../src/ui/app_application.cpp" line="+35"/>
        <source>Unknown exception</source>
        <translation>Excepción desconocida</translation>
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
        <translation>Todos los archivos (*)</translation>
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
        <translation>Notas de la reunión, 14 de marzo

La llave de repuesto la tiene Ana en la panadería hasta el viernes.
Código de la alarma: preguntar en persona, nunca por correo.

Cifrar convierte todo el texto en una nota que resiste el correo y el chat.</translation>
    </message>
</context>
<context>
    <name>THawCommandRules</name>
    <message>
        <location filename="../src/session/command_rules.cpp" line="+14"/>
        <source>There is no text to encrypt.</source>
        <translation>No hay texto que cifrar.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This text is already encrypted.  Are you sure you want to encrypt it again?</source>
        <translation>Este texto ya está cifrado.  ¿Seguro que quiere cifrarlo otra vez?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A phrase is required, or tick &quot;Scramble without a phrase&quot;.</source>
        <translation>Hace falta una frase de contraseña, o marque «Ofuscar sin frase de contraseña».</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>There is no text to decrypt.</source>
        <translation>No hay texto que descifrar.</translation>
    </message>
</context>
<context>
    <name>THawStatusTexts</name>
    <message numerus="yes">
        <location filename="../src/session/status_texts.cpp" line="+20"/>
        <source> %1 byte(s) selected</source>
        <translation>
            <numerusform> %1 byte seleccionado</numerusform>
            <numerusform> %1 bytes seleccionados</numerusform>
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
        <translation> Texto cifrado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Scrambled Text</source>
        <translation> Texto ofuscado</translation>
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
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Previous</source>
        <translation>A&amp;nterior</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find previous (Shift+F3)</source>
        <translation>Buscar anterior (Shift+F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Next</source>
        <translation>&amp;Siguiente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find next (F3)</source>
        <translation>Buscar siguiente (F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Match &amp;case</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Whole words</source>
        <translation>Palabra &amp;completa</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Close (Esc)</source>
        <translation>Cerrar (Esc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Replace wi&amp;th:</source>
        <translation>Reemplazar &amp;por:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace with</source>
        <translation>Reemplazar por</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Replace</source>
        <translation>&amp;Reemplazar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace A&amp;ll</source>
        <translation>Reemplazar &amp;todo</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>haw::THawFindController</name>
    <message>
        <location filename="../src/ui/find_controller.cpp" line="+70"/>
        <location line="+55"/>
        <source>&quot;%1&quot; was not found.</source>
        <translation>No se encontró «%1».</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Passed the start; continued at the end.</source>
        <translation>Se llegó al principio; la búsqueda continuó desde el final.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed the end; continued at the start.</source>
        <translation>Se llegó al final; la búsqueda continuó desde el principio.</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Replaced 1 occurrence.</source>
        <translation>Se reemplazó 1 coincidencia.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Replaced %1 occurrences.</source>
        <translation>Se reemplazaron %1 coincidencias.</translation>
    </message>
</context>
<context>
    <name>haw::THawFontDialog</name>
    <message>
        <location filename="../src/ui/font_dialog.cpp" line="+61"/>
        <location line="+5"/>
        <location line="+1"/>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold Italic</source>
        <translation>Negrita cursiva</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font style</source>
        <translation>Estilo de fuente</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Font:</source>
        <translation>&amp;Fuente:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font st&amp;yle:</source>
        <translation>&amp;Estilo:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Size:</source>
        <translation>&amp;Tamaño:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sample</source>
        <translation>Muestra</translation>
    </message>
</context>
<context>
    <name>haw::THawToolbarIcons</name>
    <message>
        <location filename="../src/ui/toolbar_icons.cpp" line="+88"/>
        <source>There is not enough memory for a toolbar image of %1 pixels</source>
        <translation>No hay memoria suficiente para una imagen de la barra de herramientas de %1 píxeles</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The toolbar image %1 could not be read</source>
        <translation>No se pudo leer la imagen de la barra de herramientas %1</translation>
    </message>
</context>
<context>
    <name>haw::TfrmAbout</name>
    <message>
        <location filename="../src/ui/about_form.cpp" line="+29"/>
        <source>About Hush-And-Write</source>
        <translation>Acerca de Hush-And-Write</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Passphrase-protected notes for e-mail and chat.</source>
        <translation>Notas protegidas con frase de contraseña para correo y chat.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>AES-256-GCM, AES-256-CBC + HMAC-SHA256 or ChaCha20-Poly1305, keyed by PBKDF2-HMAC-SHA256 (600,000 iterations, 16-byte salt).  All three are authenticated: a wrong phrase or an altered note fails instead of producing garbage.</source>
        <translation>AES-256-GCM, AES-256-CBC + HMAC-SHA256 o ChaCha20-Poly1305, con clave derivada mediante PBKDF2-HMAC-SHA256 (600.000 iteraciones, sal de 16 bytes).  Los tres están autenticados: una frase de contraseña incorrecta o una nota alterada da un error en lugar de producir basura.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+4"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>haw::TfrmHelp</name>
    <message>
        <location filename="../src/ui/help_form.cpp" line="+79"/>
        <source>Getting started</source>
        <translation>Primeros pasos</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Encrypting</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Decrypting</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Scramble without a phrase</source>
        <translation>Ofuscar sin frase de contraseña</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Choosing a cipher</source>
        <translation>Elegir un cifrado</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Choosing a phrase</source>
        <translation>Elegir una frase de contraseña</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Files and format</source>
        <translation>Archivos y formato</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>What it does not protect against</source>
        <translation>Contra qué no protege</translation>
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
        <translation>Hush-And-Write convierte un texto en un bloque de ASCII simple que puede pegar en un correo, una ventana de chat o cualquier otro lugar donde el texto llegue intacto.

1. Escriba o pegue su texto.
2. Acción | Cifrar (Ctrl+E).
3. Elija una frase de contraseña y confírmela.
4. Copie el resultado y envíelo.

La otra parte lo pega, elige Acción | Descifrar (Ctrl+D) y escribe la misma frase.  No hace falta nada más: ni claves, ni cuentas, ni servidor.

La frase no se guarda en ninguna parte.  Si se pierde, la nota se pierde.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Action | Encrypt replaces the editor contents with the encrypted note.

You will be asked for a phrase, then asked again to confirm it.  If the two do not match you start over — that is deliberate, a typo in a passphrase cannot be recovered later.

The whole editor is encrypted, not just the selection.  The note names the cipher and the key-derivation settings it used, so it can always be opened again even if the program defaults change later.</source>
        <translation>Acción | Cifrar sustituye el contenido del editor por la nota cifrada.

Se le pedirá una frase de contraseña y después otra vez para confirmarla.  Si no coinciden, empieza de nuevo; es a propósito: una errata en una frase de contraseña no se puede corregir más tarde.

Se cifra todo el editor, no solo la selección.  La nota indica el cifrado y los parámetros de derivación de clave que usó, así que siempre se podrá abrir de nuevo aunque más adelante cambien los valores predeterminados del programa.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Paste the note, then Action | Decrypt (Ctrl+D).

If the note needs a phrase, you will be asked for it.  If it does not (a scrambled note), it opens immediately.

A wrong phrase gives &quot;The phrase is wrong, or the note has been altered.&quot; rather than garbage: the encryption is authenticated, so a bad phrase and a tampered note are detected, not decoded.

Nothing is replaced until decryption succeeds.</source>
        <translation>Pegue la nota y elija Acción | Descifrar (Ctrl+D).

Si la nota necesita una frase de contraseña, se le pedirá.  Si no (una nota ofuscada), se abre de inmediato.

Una frase incorrecta da «La frase de contraseña es incorrecta o la nota ha sido alterada.» en lugar de basura: el cifrado está autenticado, de modo que una frase errónea y una nota manipulada se detectan, no se descodifican.

No se sustituye nada hasta que el descifrado tiene éxito.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tick &quot;Scramble without a phrase&quot; when encrypting and the note is encrypted with a fixed public key instead of one derived from a passphrase.

Anyone who has this program can read such a note.  It hides the text from someone who intercepts it and does not have the program — a casual reader, a mail server, a screenshot.

It is not confidentiality.  Use it when two people cannot exchange a secret; use a phrase for anything that matters.  The status bar calls these notes &quot;Scrambled Text&quot; rather than &quot;Encrypted Text&quot; for exactly that reason.</source>
        <translation>Si marca «Ofuscar sin frase de contraseña» al cifrar, la nota se cifra con una clave fija y pública en lugar de una derivada de una frase de contraseña.

Cualquiera que tenga este programa puede leer una nota así.  Oculta el texto a quien lo intercepte sin tener el programa: un lector curioso, un servidor de correo, una captura de pantalla.

No es confidencialidad.  Úselo cuando dos personas no puedan intercambiar un secreto; para todo lo que importe, use una frase de contraseña.  Precisamente por eso la barra de estado llama a estas notas «Texto ofuscado» y no «Texto cifrado».</translation>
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
        <translation>La lista desplegable que sigue al botón Descifrar elige el cifrado que se usa al cifrar.  No influye en la lectura: cada nota indica qué cifrado usó, y el programa usa ese.

AES-256-GCM (recomendado)
  Una sola pasada, autenticado, acelerado por hardware.  El predeterminado, y no por casualidad.

AES-256-CBC + HMAC-SHA256
  Encrypt-then-MAC con claves separadas.  La construcción clásica, útil si quien lee al otro lado tiene CBC pero no GCM.

ChaCha20-Poly1305
  Un cifrado de flujo autenticado, que solo se ofrece si la biblioteca criptográfica del sistema lo proporciona.  Bueno en equipos sin aceleración AES.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The phrase is the whole security of the note.

Every guess costs the attacker 600,000 PBKDF2 iterations — about three-quarters of a second per guess on this machine, or tens of thousands per second on a modern graphics card.

So: &quot;password&quot; is found in seconds.  A short sentence is found by anyone who knows your context.  Four or five random words, or 16+ random characters, are out of reach.

A good pattern is four unrelated words: &quot;marble ladder october pigeon&quot;. Easy to type, hard to search.

There is no recovery, no hint, and no way to tell whether a phrase is strong until it matters.</source>
        <translation>Toda la seguridad de la nota está en la frase de contraseña.

Cada intento le cuesta al atacante 600.000 iteraciones de PBKDF2: unos tres cuartos de segundo por intento en este equipo, o decenas de miles por segundo en una tarjeta gráfica moderna.

Así que «contraseña» se encuentra en segundos.  Una frase corta la encuentra cualquiera que conozca su entorno.  Cuatro o cinco palabras al azar, o 16 o más caracteres aleatorios, quedan fuera de alcance.

Un buen modelo son cuatro palabras sin relación: «mármol escalera octubre paloma».  Fácil de escribir, difícil de adivinar.

No hay recuperación, ni pista, ni forma de saber si una frase es segura hasta que llega el momento.</translation>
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
        <translation>Acción | Guardar archivo como escribe el texto del editor en un archivo; la extensión predeterminada es .haw, pero sirve cualquier nombre y el contenido es texto sin formato.

Una nota tiene este aspecto:

  ********************** START  HUSH-AND-WRITE **********************
  HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256
  salt=... nonce=...
  &lt;base64 ciphertext, 64 columns&gt;
  **********************  END   HUSH-AND-WRITE  **********************

La segunda línea indica el cifrado, la derivación de clave y su coste.  Las notas escritas por versiones anteriores, que no tenían el campo del cifrado, se siguen abriendo.

La configuración se guarda en HushAndWrite.ini junto al ejecutable, o en ~/.config/HushAndWrite/ si no puede escribir en esa carpeta: fuente, colores, ajuste de línea, cifrado elegido, tamaño de la ventana.  Borre el archivo para volver a los valores predeterminados.</translation>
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
        <translation>Ctrl+N   Nuevo
Ctrl+O   Abrir archivo
Ctrl+S   Guardar archivo como
Ctrl+E   Cifrar
Ctrl+D   Descifrar
Ctrl+X   Cortar
Ctrl+C   Copiar
Ctrl+V   Pegar
Ctrl+Del Eliminar la selección
Ctrl+Z   Deshacer
Ctrl+T   Propiedades del texto
F1       Esta ayuda</translation>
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
        <translation>Una nota solo es tan segura como el equipo en que se lee y la frase de contraseña que la protege.

Sin protección:
  - un equipo comprometido: registradores de teclas, capturas de pantalla, el portapapeles
  - una frase de contraseña débil, por fuerte que sea el cifrado
  - los metadatos: la longitud del texto en claro es visible para quien tenga la nota
  - el modo ofuscado, que es ocultación y no cifrado

El cifrado en sí viene de OpenSSL: AES-256 o ChaCha20, ambos autenticados.  AES-256 conserva una fortaleza de unos 128 bits frente al algoritmo de Grover.  No interviene ningún intercambio de claves poscuántico, porque no hay ningún intercambio de claves.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Hush-And-Write Help</source>
        <translation>Ayuda de Hush-And-Write</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Topics</source>
        <translation>Temas</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Topic text</source>
        <translation>Texto del tema</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>More keys</source>
        <translation>Más teclas</translation>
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
        <translation>Ctrl+F   Buscar
Ctrl+H   Reemplazar
F3       Buscar siguiente
Shift+F3 Buscar anterior
Esc      Cerrar la barra de búsqueda

Tab escribe un tabulador en el texto.  Para salir del texto con el teclado:
Ctrl+Tab        Control siguiente
Ctrl+Shift+Tab  Control anterior
F6              El texto, la barra de búsqueda y el cifrado, por turnos
Shift+F6        Lo mismo, hacia atrás</translation>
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
        <translation>&amp;Acción</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Open File...</source>
        <translation>&amp;Abrir archivo...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save File As...</source>
        <translation>&amp;Guardar archivo como...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Encrypt</source>
        <translation>&amp;Cifrar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Decrypt</source>
        <translation>&amp;Descifrar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Text &amp;Properties...</source>
        <translation>&amp;Propiedades del texto...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Se&amp;lect All</source>
        <translation>&amp;Seleccionar todo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find &amp;Next</source>
        <translation>Buscar siguie&amp;nte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Find Pre&amp;vious</source>
        <translation>Buscar &amp;anterior</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Replace...</source>
        <translation>&amp;Reemplazar...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Font...</source>
        <translation>&amp;Fuente...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Text Color...</source>
        <translation>Color del &amp;texto...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Background Color...</source>
        <translation>&amp;Color de fondo...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Word Wrap</source>
        <translation>Ajuste de línea</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Clear Copied Text After 30 Seconds</source>
        <translation>&amp;Borrar el texto copiado después de 30 segundos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Seal When the Screen Locks</source>
        <translation>&amp;Sellar al bloquearse la pantalla</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>New (%1)</source>
        <translation>Nuevo (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open file (%1)</source>
        <translation>Abrir archivo (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save file as (%1)</source>
        <translation>Guardar archivo como (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cut (%1)</source>
        <translation>Cortar (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copy (%1)</source>
        <translation>Copiar (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste (%1)</source>
        <translation>Pegar (%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete selection (%1)</source>
        <translation>Eliminar la selección (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Undo (%1)</source>
        <translation>Deshacer (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Encrypt (%1)</source>
        <translation>Cifrar (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt (%1)</source>
        <translation>Descifrar (%1)</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="+270"/>
        <source>Sealed when the screen locked.</source>
        <translation>Sellado al bloquearse la pantalla.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="-67"/>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;About...</source>
        <translation>&amp;Acerca de...</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Encrypt</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cipher</source>
        <translation>Cifrado</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Cipher used when encrypting.  Decrypting reads the cipher from the note, so any of these opens any note.</source>
        <translation>Cifrado que se usa al cifrar.  Al descifrar se lee el cifrado de la nota, así que cualquiera de estos abre cualquier nota.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="-200"/>
        <source>The decrypted text is not valid UTF-8</source>
        <translation>El texto descifrado no es UTF-8 válido</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_files.cpp" line="+15"/>
        <source>the file looks like UTF-16; only UTF-8 is supported</source>
        <translation>el archivo parece estar en UTF-16; solo se admite UTF-8</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file is not valid UTF-8 (it ends in the middle of a character)</source>
        <translation>el archivo no es UTF-8 válido (termina en medio de un carácter)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the file is not valid UTF-8 (invalid byte at offset %1)</source>
        <translation>el archivo no es UTF-8 válido (byte no válido en la posición %1)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Clear text for new document?</source>
        <translation>¿Borrar el texto para un documento nuevo?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Replace existing text with the contents of the selected file?</source>
        <translation>¿Sustituir el texto actual por el contenido del archivo seleccionado?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>There is no text that can be saved.</source>
        <translation>No hay texto que se pueda guardar.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save File</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>You must select some text to cut to the clipboard.</source>
        <translation>Seleccione texto para cortarlo al portapapeles.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>You must select some text to copy to the clipboard.</source>
        <translation>Seleccione texto para copiarlo al portapapeles.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The clipboard contains no text that can be pasted.</source>
        <translation>El portapapeles no contiene texto que se pueda pegar.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You must select some text to delete.</source>
        <translation>Seleccione texto para eliminarlo.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="+91"/>
        <source>No action can be undone at this time.</source>
        <translation>No hay ninguna acción que se pueda deshacer en este momento.</translation>
    </message>
    <message>
        <location line="-516"/>
        <source>Toolbar</source>
        <translation>Barra de herramientas</translation>
    </message>
</context>
<context>
    <name>haw::TfrmPassword</name>
    <message>
        <location filename="../src/ui/password_form.cpp" line="+60"/>
        <location line="+115"/>
        <location line="+3"/>
        <source>Password Protection</source>
        <translation>Protección con contraseña</translation>
    </message>
    <message>
        <location line="-98"/>
        <source>Phrase</source>
        <translation>Frase de contraseña</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <source>Show phrase</source>
        <translation>Mostrar la frase</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Scramble without a phrase</source>
        <translation>Ofuscar sin frase de contraseña</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anyone who has Hush-And-Write can read this.  It hides the text from casual readers and nothing more.</source>
        <translation>Cualquiera que tenga Hush-And-Write puede leer esto.  Oculta el texto a los curiosos y nada más.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+4"/>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Sugerir una frase de contraseña</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Confirm Phrase</source>
        <translation>Confirmar la frase</translation>
    </message>
</context>
<context>
    <name>haw::TfrmProperties</name>
    <message>
        <location filename="../src/ui/properties_form.cpp" line="+20"/>
        <source>Text Properties</source>
        <translation>Propiedades del texto</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypted size:</source>
        <translation>Tamaño descifrado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted:</source>
        <translation>Cifrado:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Key derivation:</source>
        <translation>Derivación de clave:</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Sí</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown (needs the phrase)</source>
        <translation>desconocido (requiere la frase de contraseña)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>scrambled</source>
        <translation>ofuscado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (no passphrase; anyone with the program can read it)</source>
        <translation>ninguna (sin frase de contraseña; cualquiera con el programa puede leerla)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>authenticated</source>
        <translation>autenticado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 iterations, %2-bit key</source>
        <translation>%L1 iteraciones, clave de %2 bits</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>n/a</source>
        <translation>no aplicable</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>plain text</source>
        <translation>texto sin formato</translation>
    </message>
</context>
<context>
    <name>haw::msg</name>
    <message>
        <location filename="../src/common/note_policy.h" line="+41"/>
        <source>Enter a phrase to protect this note:</source>
        <translation>Escriba una frase de contraseña para proteger esta nota:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re-enter the phrase to confirm:</source>
        <translation>Vuelva a escribir la frase para confirmarla:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This note is password-protected.  Enter phrase:</source>
        <translation>Esta nota está protegida con contraseña.  Escriba la frase:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrases entered do not match.</source>
        <translation>Las frases escritas no coinciden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The text could not be encrypted: </source>
        <translation>No se pudo cifrar el texto: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be read: </source>
        <translation>No se pudo leer el archivo: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be saved: </source>
        <translation>No se pudo guardar el archivo: </translation>
    </message>
    <message>
        <location filename="../src/crypto/suites.cpp" line="+15"/>
        <source>AES-256-GCM (recommended)</source>
        <translation>AES-256-GCM (recomendado)</translation>
    </message>
    <message>
        <location filename="../src/notes/reader.cpp" line="+425"/>
        <source>The header and footer lines are not present.  This text does not appear to be encrypted.</source>
        <translation>Faltan las líneas de cabecera y de cierre.  Este texto no parece estar cifrado.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The header line is not valid.  Unable to decrypt this text.</source>
        <translation>La línea de cabecera no es válida.  No se puede descifrar este texto.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This note was written by a newer version of Hush-And-Write.  Upgrade to read it.</source>
        <translation>Esta nota se escribió con una versión más reciente de Hush-And-Write.  Actualice el programa para leerla.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The note is damaged and could not be read.</source>
        <translation>La nota está dañada y no se pudo leer.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrase is wrong, or the note has been altered.</source>
        <translation>La frase de contraseña es incorrecta o la nota ha sido alterada.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The note header describes parameters this version cannot use.</source>
        <translation>La cabecera de la nota describe parámetros que esta versión no puede usar.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The note could not be read.</source>
        <translation>No se pudo leer la nota.</translation>
    </message>
    <message>
        <location filename="../src/phrase/strength.h" line="+76"/>
        <source>%1 — %2 for an attacker with %3 GPUs</source>
        <translation>%1 — %2 para un atacante con %3 GPU</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weak</source>
        <translation>Débil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fair</source>
        <translation>Aceptable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Strong</source>
        <translation>Fuerte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Very strong</source>
        <translation>Muy fuerte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>less than a second</source>
        <translation>menos de un segundo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a second</source>
        <translation>alrededor de un segundo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 seconds</source>
        <translation>unos %1 segundos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a minute</source>
        <translation>alrededor de un minuto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 minutes</source>
        <translation>unos %1 minutos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about an hour</source>
        <translation>alrededor de una hora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 hours</source>
        <translation>unas %1 horas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a day</source>
        <translation>alrededor de un día</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 days</source>
        <translation>unos %1 días</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a month</source>
        <translation>alrededor de un mes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 months</source>
        <translation>unos %1 meses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a year</source>
        <translation>alrededor de un año</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 years</source>
        <translation>unos %1 años</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>centuries</source>
        <translation>siglos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than a million years</source>
        <translation>más de un millón de años</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quotes, lyrics, verses and titles are on attackers&apos; lists.</source>
        <translation>Las citas, letras de canciones, versos y títulos están en las listas de los atacantes.</translation>
    </message>
</context>
</TS>
