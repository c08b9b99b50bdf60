<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>OfflinePage</name>
    <message>
        <location filename="../web/src/page-texts.js" line="+60"/>
        <source>Hush-And-Write: open and seal notes</source>
        <translation>Hush-And-Write: Notizen öffnen und versiegeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page works offline and sends nothing: your text, notes and phrases never leave this device.</source>
        <translation>Diese Seite arbeitet offline und sendet nichts: Ihr Text, Ihre Notizen und Passphrasen verlassen nie dieses Gerät.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page needs JavaScript to open and seal notes. It runs only in this browser, and sends nothing.</source>
        <translation>Diese Seite braucht JavaScript, um Notizen zu öffnen und zu versiegeln. Es läuft nur in diesem Browser und sendet nichts.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase and cipher</source>
        <translation>Passphrase und Verfahren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase again, to seal</source>
        <translation>Passphrase noch einmal, zum Versiegeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cipher, to seal</source>
        <translation>Verfahren, zum Versiegeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>or drop one on the page: a note goes into Note, any other text into Text.</source>
        <translation>oder eine auf die Seite ziehen: Eine Notiz kommt in „Notiz“, jeder andere Text in „Text“.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copied.</source>
        <translation>Kopiert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the text</source>
        <translation>Den Text kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the text</source>
        <translation>Den Text speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the note</source>
        <translation>Die Notiz kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the note</source>
        <translation>Die Notiz speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type or paste the text to seal.</source>
        <translation>Geben Sie den zu versiegelnden Text ein, oder fügen Sie ihn ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paste a note here, or a whole e-mail with a note in it.</source>
        <translation>Fügen Sie hier eine Notiz ein, oder eine ganze E-Mail, die eine Notiz enthält.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal into a note</source>
        <translation>Zur Notiz versiegeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the note</source>
        <translation>Notiz öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What to do</source>
        <translation>Was tun</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a note</source>
        <translation>Eine Notiz öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal a text</source>
        <translation>Einen Text versiegeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notes sealed here open in the Hush-And-Write editor and with haw open, and theirs open here. A phrase becomes a key through PBKDF2-HMAC-SHA256 with 600,000 iterations. Ctrl+Enter in a field seals the text or opens the note. Enter in the phrase box opens the note when there is one to open, or goes on to the second phrase box, where Enter seals the text.</source>
        <translation>Hier versiegelte Notizen öffnen sich im Editor Hush-And-Write und mit haw open, und dessen Notizen öffnen sich hier. Aus einer Passphrase wird ein Schlüssel durch PBKDF2-HMAC-SHA256 mit 600.000 Iterationen. Ctrl+Enter in einem Feld versiegelt den Text oder öffnet die Notiz. Enter im Passphrasenfeld öffnet die Notiz, wenn es eine zu öffnen gibt, oder springt zum zweiten Passphrasenfeld, wo Enter den Text versiegelt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Suggested phrases are drawn from the word list of the Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</source>
        <translation>Vorgeschlagene Passphrasen stammen aus der Wortliste der Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is open.</source>
        <translation>Die Notiz ist geöffnet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is sealed.</source>
        <translation>Die Notiz ist versiegelt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file is open.</source>
        <translation>Die Datei ist geöffnet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved as %1.</source>
        <translation>Gespeichert als %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Detail: %1</source>
        <translation>Detail: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page must be opened from a file or over HTTPS to do this: the browser offers its cryptography only there.</source>
        <translation>Dafür muss diese Seite aus einer Datei oder über HTTPS geöffnet werden: Nur dort bietet der Browser seine Kryptografie an.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reading the note…</source>
        <translation>Notiz wird gelesen&#xa0;…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key…</source>
        <translation>Schlüssel wird abgeleitet&#xa0;…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key again, with the phrase in another Unicode form…</source>
        <translation>Schlüssel wird erneut abgeleitet, mit der Passphrase in einer anderen Unicode-Form&#xa0;…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypting…</source>
        <translation>Wird entschlüsselt&#xa0;…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypting…</source>
        <translation>Wird verschlüsselt&#xa0;…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Showing the result…</source>
        <translation>Ergebnis wird angezeigt&#xa0;…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading the file…</source>
        <translation>Datei wird gelesen&#xa0;…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A note of %1, too large to show whole here. Its first lines:</source>
        <translation>Eine Notiz von %1, zu groß, um sie hier ganz zu zeigen. Ihre ersten Zeilen:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A text of %1, too large to show whole here. Its first lines:</source>
        <translation>Ein Text von %1, zu groß, um ihn hier ganz zu zeigen. Seine ersten Zeilen:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy and Save take all of it.</source>
        <translation>„Kopieren“ und „Speichern“ nehmen alles.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Empty the box</source>
        <translation>Feld leeren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save the note&apos;s content as %1</source>
        <translation>Den Inhalt der Notiz als %1 speichern</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <location filename="../src/ui/app_application.cpp" line="+35"/>
        <source>Unknown exception</source>
        <translation>Unbekannte Ausnahme</translation>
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
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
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
        <translation>Besprechung vom 14. März

Der Ersatzschlüssel liegt bis Freitag bei Ana in der Bäckerei.
Alarmcode: nur persönlich erfragen, nie per Mail.

Verschlüsseln macht aus dem ganzen Text eine Notiz, die E-Mail und Chat übersteht.</translation>
    </message>
</context>
<context>
    <name>THawCommandRules</name>
    <message>
        <location filename="../src/session/command_rules.cpp" line="+14"/>
        <source>There is no text to encrypt.</source>
        <translation>Es gibt keinen Text zum Verschlüsseln.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This text is already encrypted.  Are you sure you want to encrypt it again?</source>
        <translation>Dieser Text ist bereits verschlüsselt.  Wollen Sie ihn wirklich noch einmal verschlüsseln?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A phrase is required, or tick &quot;Scramble without a phrase&quot;.</source>
        <translation>Eine Passphrase ist nötig, oder kreuzen Sie „Ohne Passphrase verschleiern“ an.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>There is no text to decrypt.</source>
        <translation>Es gibt keinen Text zum Entschlüsseln.</translation>
    </message>
</context>
<context>
    <name>THawStatusTexts</name>
    <message numerus="yes">
        <location filename="../src/session/status_texts.cpp" line="+20"/>
        <source> %1 byte(s) selected</source>
        <translation>
            <numerusform> %1 Byte ausgewählt</numerusform>
            <numerusform> %1 Bytes ausgewählt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source> %1 byte(s)</source>
        <translation>
            <numerusform> %1 Byte</numerusform>
            <numerusform> %1 Bytes</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source> Encrypted Text</source>
        <translation> Verschlüsselter Text</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Scrambled Text</source>
        <translation> Verschleierter Text</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Normal Text</source>
        <translation> Normaler Text</translation>
    </message>
</context>
<context>
    <name>haw::THawFindBar</name>
    <message>
        <location filename="../src/ui/find_bar.cpp" line="+42"/>
        <source>F&amp;ind:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Previous</source>
        <translation>&amp;Vorheriges</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find previous (Shift+F3)</source>
        <translation>Vorheriges suchen (Shift+F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Next</source>
        <translation>&amp;Nächstes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find next (F3)</source>
        <translation>Weitersuchen (F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Match &amp;case</source>
        <translation>&amp;Groß/klein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Whole words</source>
        <translation>Ganze &amp;Wörter</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Close (Esc)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Replace wi&amp;th:</source>
        <translation>Ersetzen &amp;durch:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace A&amp;ll</source>
        <translation>A&amp;lle ersetzen</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>haw::THawFindController</name>
    <message>
        <location filename="../src/ui/find_controller.cpp" line="+70"/>
        <location line="+55"/>
        <source>&quot;%1&quot; was not found.</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Passed the start; continued at the end.</source>
        <translation>Anfang erreicht; Suche am Ende fortgesetzt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed the end; continued at the start.</source>
        <translation>Ende erreicht; Suche am Anfang fortgesetzt.</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Replaced 1 occurrence.</source>
        <translation>1 Vorkommen ersetzt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Replaced %1 occurrences.</source>
        <translation>%1 Vorkommen ersetzt.</translation>
    </message>
</context>
<context>
    <name>haw::THawFontDialog</name>
    <message>
        <location filename="../src/ui/font_dialog.cpp" line="+61"/>
        <location line="+5"/>
        <location line="+1"/>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold Italic</source>
        <translation>Fett kursiv</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font style</source>
        <translation>Schriftschnitt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font st&amp;yle:</source>
        <translation>Schrift&amp;schnitt:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
</context>
<context>
    <name>haw::THawToolbarIcons</name>
    <message>
        <location filename="../src/ui/toolbar_icons.cpp" line="+88"/>
        <source>There is not enough memory for a toolbar image of %1 pixels</source>
        <translation>Es ist nicht genug Speicher für ein Symbolleistenbild von %1 Pixeln frei</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The toolbar image %1 could not be read</source>
        <translation>Das Symbolleistenbild %1 konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>haw::TfrmAbout</name>
    <message>
        <location filename="../src/ui/about_form.cpp" line="+29"/>
        <source>About Hush-And-Write</source>
        <translation>Über Hush-And-Write</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Passphrase-protected notes for e-mail and chat.</source>
        <translation>Passphrasengeschützte Notizen für E-Mail und Chat.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>AES-256-GCM, AES-256-CBC + HMAC-SHA256 or ChaCha20-Poly1305, keyed by PBKDF2-HMAC-SHA256 (600,000 iterations, 16-byte salt).  All three are authenticated: a wrong phrase or an altered note fails instead of producing garbage.</source>
        <translation>AES-256-GCM, AES-256-CBC + HMAC-SHA256 oder ChaCha20-Poly1305, Schlüssel aus PBKDF2-HMAC-SHA256 (600.000 Iterationen, 16-Byte-Salt).  Alle drei sind authentifiziert: Eine falsche Passphrase oder eine veränderte Notiz führt zu einem Fehler statt zu Zeichensalat.</translation>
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
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Encrypting</source>
        <translation>Verschlüsseln</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Decrypting</source>
        <translation>Entschlüsseln</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Scramble without a phrase</source>
        <translation>Ohne Passphrase verschleiern</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Choosing a cipher</source>
        <translation>Verschlüsselungsverfahren wählen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Choosing a phrase</source>
        <translation>Passphrase wählen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Files and format</source>
        <translation>Dateien und Format</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>What it does not protect against</source>
        <translation>Wovor es nicht schützt</translation>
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
        <translation>Hush-And-Write verwandelt einen Text in einen Block aus reinem ASCII, den Sie in eine E-Mail, ein Chatfenster oder überall sonst einfügen können, wo Text erhalten bleibt.

1. Text eingeben oder einfügen.
2. Aktion | Verschlüsseln (Ctrl+E).
3. Eine Passphrase wählen und bestätigen.
4. Das Ergebnis kopieren und verschicken.

Die Gegenseite fügt ihn ein, wählt Aktion | Entschlüsseln (Ctrl+D) und gibt dieselbe Passphrase ein.  Mehr braucht es nicht: keine Schlüssel, keine Konten, keinen Server.

Die Passphrase wird nirgends gespeichert.  Geht sie verloren, ist die Notiz verloren.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Action | Encrypt replaces the editor contents with the encrypted note.

You will be asked for a phrase, then asked again to confirm it.  If the two do not match you start over — that is deliberate, a typo in a passphrase cannot be recovered later.

The whole editor is encrypted, not just the selection.  The note names the cipher and the key-derivation settings it used, so it can always be opened again even if the program defaults change later.</source>
        <translation>Aktion | Verschlüsseln ersetzt den Inhalt des Editors durch die verschlüsselte Notiz.

Sie werden nach einer Passphrase gefragt und dann noch einmal zur Bestätigung.  Stimmen beide nicht überein, beginnen Sie von vorn – das ist Absicht, denn ein Tippfehler in einer Passphrase lässt sich später nicht mehr beheben.

Verschlüsselt wird der ganze Editorinhalt, nicht nur die Auswahl.  Die Notiz nennt das Verschlüsselungsverfahren und die Einstellungen der Schlüsselableitung, die sie verwendet, damit sie sich immer wieder öffnen lässt, auch wenn sich die Voreinstellungen des Programms später ändern.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Paste the note, then Action | Decrypt (Ctrl+D).

If the note needs a phrase, you will be asked for it.  If it does not (a scrambled note), it opens immediately.

A wrong phrase gives &quot;The phrase is wrong, or the note has been altered.&quot; rather than garbage: the encryption is authenticated, so a bad phrase and a tampered note are detected, not decoded.

Nothing is replaced until decryption succeeds.</source>
        <translation>Fügen Sie die Notiz ein und wählen Sie dann Aktion | Entschlüsseln (Ctrl+D).

Braucht die Notiz eine Passphrase, werden Sie danach gefragt.  Braucht sie keine (eine verschleierte Notiz), öffnet sie sich sofort.

Eine falsche Passphrase ergibt „Die Passphrase ist falsch, oder die Notiz wurde verändert.“ statt Zeichensalat: Die Verschlüsselung ist authentifiziert, deshalb werden eine falsche Passphrase und eine manipulierte Notiz erkannt und nicht entschlüsselt.

Nichts wird ersetzt, bevor das Entschlüsseln gelungen ist.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tick &quot;Scramble without a phrase&quot; when encrypting and the note is encrypted with a fixed public key instead of one derived from a passphrase.

Anyone who has this program can read such a note.  It hides the text from someone who intercepts it and does not have the program — a casual reader, a mail server, a screenshot.

It is not confidentiality.  Use it when two people cannot exchange a secret; use a phrase for anything that matters.  The status bar calls these notes &quot;Scrambled Text&quot; rather than &quot;Encrypted Text&quot; for exactly that reason.</source>
        <translation>Kreuzen Sie beim Verschlüsseln „Ohne Passphrase verschleiern“ an, wird die Notiz mit einem festen, öffentlich bekannten Schlüssel verschlüsselt statt mit einem, der aus einer Passphrase abgeleitet ist.

Jeder, der dieses Programm hat, kann eine solche Notiz lesen.  Sie verbirgt den Text vor jemandem, der ihn abfängt und das Programm nicht hat – einem neugierigen Leser, einem Mailserver, einem Bildschirmfoto.

Vertraulich ist das nicht.  Nutzen Sie es, wenn zwei Menschen kein Geheimnis austauschen können; für alles, worauf es ankommt, nehmen Sie eine Passphrase.  Genau deshalb nennt die Statusleiste solche Notizen „Verschleierter Text“ und nicht „Verschlüsselter Text“.</translation>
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
        <translation>Die Auswahlliste rechts neben der Schaltfläche Entschlüsseln bestimmt das Verfahren, mit dem verschlüsselt wird.  Auf das Lesen hat sie keinen Einfluss: Jede Notiz nennt ihr Verfahren, und das Programm verwendet dieses.

AES-256-GCM (empfohlen)
  Ein Durchgang, authentifiziert, von der Hardware beschleunigt.  Nicht ohne Grund die Voreinstellung.

AES-256-CBC + HMAC-SHA256
  Encrypt-then-MAC mit getrennten Schlüsseln.  Die klassische Konstruktion, nützlich, wenn ein Leser auf der Gegenseite CBC hat, aber kein GCM.

ChaCha20-Poly1305
  Eine authentifizierte Stromchiffre, nur angeboten, wenn die Kryptobibliothek des Systems sie bereitstellt.  Gut auf Rechnern ohne AES-Beschleunigung.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The phrase is the whole security of the note.

Every guess costs the attacker 600,000 PBKDF2 iterations — about three-quarters of a second per guess on this machine, or tens of thousands per second on a modern graphics card.

So: &quot;password&quot; is found in seconds.  A short sentence is found by anyone who knows your context.  Four or five random words, or 16+ random characters, are out of reach.

A good pattern is four unrelated words: &quot;marble ladder october pigeon&quot;. Easy to type, hard to search.

There is no recovery, no hint, and no way to tell whether a phrase is strong until it matters.</source>
        <translation>Die Passphrase ist die ganze Sicherheit der Notiz.

Jeder Rateversuch kostet den Angreifer 600.000 PBKDF2-Iterationen – etwa eine Dreiviertelsekunde pro Versuch auf diesem Rechner oder Zehntausende Versuche pro Sekunde auf einer modernen Grafikkarte.

Also: „passwort“ ist in Sekunden gefunden.  Einen kurzen Satz findet jeder, der Ihr Umfeld kennt.  Vier oder fünf zufällige Wörter oder 16 und mehr zufällige Zeichen sind außer Reichweite.

Ein gutes Muster sind vier Wörter ohne Zusammenhang: „Murmel Leiter Oktober Taube“.  Leicht zu tippen, schwer zu erraten.

Es gibt keine Wiederherstellung, keinen Hinweis und keine Möglichkeit zu erkennen, ob eine Passphrase stark ist, bevor es darauf ankommt.</translation>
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
        <translation>Aktion | Datei speichern unter schreibt den Text des Editors in eine Datei; die vorgegebene Endung ist .haw, aber jeder Name ist möglich, und der Inhalt ist reiner Text.

Eine Notiz sieht so aus:

  ********************** START  HUSH-AND-WRITE **********************
  HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256
  salt=... nonce=...
  &lt;base64 ciphertext, 64 columns&gt;
  **********************  END   HUSH-AND-WRITE  **********************

Die zweite Zeile nennt das Verschlüsselungsverfahren, die Schlüsselableitung und deren Aufwand.  Notizen älterer Versionen, denen das Feld für das Verfahren fehlte, lassen sich weiterhin öffnen.

Die Einstellungen stehen in HushAndWrite.ini neben dem Programm oder in ~/.config/HushAndWrite/, wenn Sie in jenen Ordner nicht schreiben dürfen: Schriftart, Farben, Zeilenumbruch, gewähltes Verfahren, Fenstergröße.  Löschen Sie die Datei, um zu den Voreinstellungen zurückzukehren.</translation>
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
        <translation>Ctrl+N   Neu
Ctrl+O   Datei öffnen
Ctrl+S   Datei speichern unter
Ctrl+E   Verschlüsseln
Ctrl+D   Entschlüsseln
Ctrl+X   Ausschneiden
Ctrl+C   Kopieren
Ctrl+V   Einfügen
Ctrl+Del Auswahl löschen
Ctrl+Z   Rückgängig
Ctrl+T   Texteigenschaften
F1       Diese Hilfe</translation>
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
        <translation>Eine Notiz ist nur so sicher wie der Rechner, auf dem sie gelesen wird, und die Passphrase, die sie schützt.

Nicht geschützt:
  - ein kompromittierter Rechner: Keylogger, Bildschirmaufnahmen, die Zwischenablage
  - eine schwache Passphrase, wie stark das Verfahren auch sei
  - Metadaten: Die Länge des Klartexts sieht jeder, der die Notiz hat
  - das Verschleiern, das nur verschleiert und nicht verschlüsselt

Die Verschlüsselung selbst kommt von OpenSSL: AES-256 oder ChaCha20, beide authentifiziert.  AES-256 behält gegen Grovers Algorithmus ungefähr 128 Bit Stärke.  Ein Post-Quanten-Schlüsselaustausch ist nicht nötig, weil es überhaupt keinen Schlüsselaustausch gibt.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Hush-And-Write Help</source>
        <translation>Hush-And-Write-Hilfe</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Topic text</source>
        <translation>Thementext</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>More keys</source>
        <translation>Weitere Tasten</translation>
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
        <translation>Ctrl+F   Suchen
Ctrl+H   Ersetzen
F3       Weitersuchen
Shift+F3 Rückwärts suchen
Esc      Suchleiste schließen

Tab fügt im Text einen Tabulator ein.  So verlassen Sie den Text mit der Tastatur:
Ctrl+Tab        Nächstes Steuerelement
Ctrl+Shift+Tab  Vorheriges Steuerelement
F6              Text, Suchleiste und Verschlüsselungsverfahren der Reihe nach
Shift+F6        Dasselbe rückwärts</translation>
    </message>
</context>
<context>
    <name>haw::TfrmMain</name>
    <message>
        <location filename="../src/ui/main_form.cpp" line="+131"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>&amp;Action</source>
        <translation>&amp;Aktion</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Open File...</source>
        <translation>Datei ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save File As...</source>
        <translation>Datei &amp;speichern unter...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Encrypt</source>
        <translation>&amp;Verschlüsseln</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Decrypt</source>
        <translation>&amp;Entschlüsseln</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Text &amp;Properties...</source>
        <translation>Texte&amp;igenschaften...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Se&amp;lect All</source>
        <translation>Alles a&amp;uswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Find Pre&amp;vious</source>
        <translation>&amp;Vorheriges suchen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Replace...</source>
        <translation>&amp;Ersetzen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Text Color...</source>
        <translation>&amp;Textfarbe...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Background Color...</source>
        <translation>&amp;Hintergrundfarbe...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Word Wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Clear Copied Text After 30 Seconds</source>
        <translation>&amp;Kopierten Text nach 30 Sekunden löschen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Seal When the Screen Locks</source>
        <translation>&amp;Versiegeln bei Bildschirmsperre</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>New (%1)</source>
        <translation>Neu (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open file (%1)</source>
        <translation>Datei öffnen (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save file as (%1)</source>
        <translation>Datei speichern unter (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cut (%1)</source>
        <translation>Ausschneiden (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copy (%1)</source>
        <translation>Kopieren (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste (%1)</source>
        <translation>Einfügen (%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete selection (%1)</source>
        <translation>Auswahl löschen (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Undo (%1)</source>
        <translation>Rückgängig (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Encrypt (%1)</source>
        <translation>Verschlüsseln (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt (%1)</source>
        <translation>Entschlüsseln (%1)</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="+270"/>
        <source>Sealed when the screen locked.</source>
        <translation>Beim Sperren des Bildschirms versiegelt.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="-67"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select all</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Encrypt</source>
        <translation>Verschlüsseln</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt</source>
        <translation>Entschlüsseln</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cipher</source>
        <translation>Verschlüsselungsverfahren</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Cipher used when encrypting.  Decrypting reads the cipher from the note, so any of these opens any note.</source>
        <translation>Verfahren für das Verschlüsseln.  Beim Entschlüsseln wird das Verfahren aus der Notiz gelesen, daher öffnet jede dieser Einstellungen jede Notiz.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="-200"/>
        <source>The decrypted text is not valid UTF-8</source>
        <translation>Der entschlüsselte Text ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_files.cpp" line="+15"/>
        <source>the file looks like UTF-16; only UTF-8 is supported</source>
        <translation>die Datei scheint UTF-16 zu sein; nur UTF-8 wird unterstützt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file is not valid UTF-8 (it ends in the middle of a character)</source>
        <translation>die Datei ist kein gültiges UTF-8 (sie endet mitten in einem Zeichen)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the file is not valid UTF-8 (invalid byte at offset %1)</source>
        <translation>die Datei ist kein gültiges UTF-8 (ungültiges Byte an Position %1)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Clear text for new document?</source>
        <translation>Text für ein neues Dokument leeren?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Replace existing text with the contents of the selected file?</source>
        <translation>Vorhandenen Text durch den Inhalt der gewählten Datei ersetzen?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>There is no text that can be saved.</source>
        <translation>Es gibt keinen Text, der gespeichert werden könnte.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>You must select some text to cut to the clipboard.</source>
        <translation>Markieren Sie Text, um ihn in die Zwischenablage auszuschneiden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>You must select some text to copy to the clipboard.</source>
        <translation>Markieren Sie Text, um ihn in die Zwischenablage zu kopieren.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The clipboard contains no text that can be pasted.</source>
        <translation>Die Zwischenablage enthält keinen Text, der eingefügt werden könnte.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You must select some text to delete.</source>
        <translation>Markieren Sie Text, um ihn zu löschen.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="+91"/>
        <source>No action can be undone at this time.</source>
        <translation>Im Moment lässt sich nichts rückgängig machen.</translation>
    </message>
    <message>
        <location line="-516"/>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
</context>
<context>
    <name>haw::TfrmPassword</name>
    <message>
        <location filename="../src/ui/password_form.cpp" line="+60"/>
        <location line="+115"/>
        <location line="+3"/>
        <source>Password Protection</source>
        <translation>Passwortschutz</translation>
    </message>
    <message>
        <location line="-98"/>
        <source>Phrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <source>Show phrase</source>
        <translation>Passphrase anzeigen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Scramble without a phrase</source>
        <translation>Ohne Passphrase verschleiern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anyone who has Hush-And-Write can read this.  It hides the text from casual readers and nothing more.</source>
        <translation>Jeder, der Hush-And-Write hat, kann dies lesen.  Es verbirgt den Text vor neugierigen Blicken, mehr nicht.</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Suggest</source>
        <translation>Vorschlagen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Suggest a phrase</source>
        <translation>Passphrase vorschlagen</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Confirm Phrase</source>
        <translation>Passphrase bestätigen</translation>
    </message>
</context>
<context>
    <name>haw::TfrmProperties</name>
    <message>
        <location filename="../src/ui/properties_form.cpp" line="+20"/>
        <source>Text Properties</source>
        <translation>Texteigenschaften</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypted size:</source>
        <translation>Entschlüsselte Größe:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted:</source>
        <translation>Verschlüsselt:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Key derivation:</source>
        <translation>Schlüsselableitung:</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+5"/>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown (needs the phrase)</source>
        <translation>unbekannt (braucht die Passphrase)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>scrambled</source>
        <translation>verschleiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (no passphrase; anyone with the program can read it)</source>
        <translation>keine (ohne Passphrase; jeder mit dem Programm kann sie lesen)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>authenticated</source>
        <translation>authentifiziert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 iterations, %2-bit key</source>
        <translation>%L1 Iterationen, %2-Bit-Schlüssel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>n/a</source>
        <translation>entfällt</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>plain text</source>
        <translation>reiner Text</translation>
    </message>
</context>
<context>
    <name>haw::msg</name>
    <message>
        <location filename="../src/common/note_policy.h" line="+41"/>
        <source>Enter a phrase to protect this note:</source>
        <translation>Geben Sie eine Passphrase zum Schutz dieser Notiz ein:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re-enter the phrase to confirm:</source>
        <translation>Geben Sie die Passphrase zur Bestätigung erneut ein:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This note is password-protected.  Enter phrase:</source>
        <translation>Diese Notiz ist passwortgeschützt.  Passphrase eingeben:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrases entered do not match.</source>
        <translation>Die eingegebenen Passphrasen stimmen nicht überein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The text could not be encrypted: </source>
        <translation>Der Text konnte nicht verschlüsselt werden: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be read: </source>
        <translation>Die Datei konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be saved: </source>
        <translation>Die Datei konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <location filename="../src/crypto/suites.cpp" line="+15"/>
        <source>AES-256-GCM (recommended)</source>
        <translation>AES-256-GCM (empfohlen)</translation>
    </message>
    <message>
        <location filename="../src/notes/reader.cpp" line="+425"/>
        <source>The header and footer lines are not present.  This text does not appear to be encrypted.</source>
        <translation>Kopf- und Fußzeile fehlen.  Dieser Text scheint nicht verschlüsselt zu sein.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The header line is not valid.  Unable to decrypt this text.</source>
        <translation>Die Kopfzeile ist ungültig.  Dieser Text kann nicht entschlüsselt werden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This note was written by a newer version of Hush-And-Write.  Upgrade to read it.</source>
        <translation>Diese Notiz stammt von einer neueren Version von Hush-And-Write.  Aktualisieren Sie, um sie zu lesen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The note is damaged and could not be read.</source>
        <translation>Die Notiz ist beschädigt und konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrase is wrong, or the note has been altered.</source>
        <translation>Die Passphrase ist falsch, oder die Notiz wurde verändert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The note header describes parameters this version cannot use.</source>
        <translation>Der Kopf der Notiz nennt Parameter, die diese Version nicht verwenden kann.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The note could not be read.</source>
        <translation>Die Notiz konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../src/phrase/strength.h" line="+76"/>
        <source>%1 — %2 for an attacker with %3 GPUs</source>
        <translation>%1 — %2 für einen Angreifer mit %3 GPUs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weak</source>
        <translation>Schwach</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fair</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Very strong</source>
        <translation>Sehr stark</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>less than a second</source>
        <translation>weniger als eine Sekunde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a second</source>
        <translation>etwa eine Sekunde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 seconds</source>
        <translation>etwa %1 Sekunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a minute</source>
        <translation>etwa eine Minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 minutes</source>
        <translation>etwa %1 Minuten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about an hour</source>
        <translation>etwa eine Stunde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 hours</source>
        <translation>etwa %1 Stunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a day</source>
        <translation>etwa einen Tag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 days</source>
        <translation>etwa %1 Tage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a month</source>
        <translation>etwa einen Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 months</source>
        <translation>etwa %1 Monate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a year</source>
        <translation>etwa ein Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 years</source>
        <translation>etwa %1 Jahre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>centuries</source>
        <translation>Jahrhunderte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than a million years</source>
        <translation>mehr als eine Million Jahre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quotes, lyrics, verses and titles are on attackers&apos; lists.</source>
        <translation>Zitate, Liedtexte, Verse und Titel stehen auf den Listen der Angreifer.</translation>
    </message>
</context>
</TS>
