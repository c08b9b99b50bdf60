<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>OfflinePage</name>
    <message>
        <location filename="../web/src/page-texts.js" line="+60"/>
        <source>Hush-And-Write: open and seal notes</source>
        <translation>Hush-And-Write&#xa0;: ouvrir et sceller des notes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page works offline and sends nothing: your text, notes and phrases never leave this device.</source>
        <translation>Cette page fonctionne hors ligne et n’envoie rien&#xa0;: votre texte, vos notes et vos phrases secrètes ne quittent jamais cet appareil.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page needs JavaScript to open and seal notes. It runs only in this browser, and sends nothing.</source>
        <translation>Cette page a besoin de JavaScript pour ouvrir et sceller des notes. Il ne s’exécute que dans ce navigateur et n’envoie rien.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase and cipher</source>
        <translation>Phrase secrète et chiffrement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phrase again, to seal</source>
        <translation>Phrase secrète à nouveau, pour sceller</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cipher, to seal</source>
        <translation>Chiffrement, pour sceller</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>or drop one on the page: a note goes into Note, any other text into Text.</source>
        <translation>ou déposez-en un sur la page&#xa0;: une note va dans «&#xa0;Note&#xa0;», tout autre texte dans «&#xa0;Texte&#xa0;».</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copied.</source>
        <translation>Copié.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the text</source>
        <translation>Copier le texte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the text</source>
        <translation>Enregistrer le texte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the note</source>
        <translation>Copier la note</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the note</source>
        <translation>Enregistrer la note</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type or paste the text to seal.</source>
        <translation>Saisissez ou collez le texte à sceller.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paste a note here, or a whole e-mail with a note in it.</source>
        <translation>Collez ici une note, ou tout un e-mail qui en contient une.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal into a note</source>
        <translation>Sceller en une note</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the note</source>
        <translation>Ouvrir la note</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What to do</source>
        <translation>Que faire</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a note</source>
        <translation>Ouvrir une note</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seal a text</source>
        <translation>Sceller un texte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notes sealed here open in the Hush-And-Write editor and with haw open, and theirs open here. A phrase becomes a key through PBKDF2-HMAC-SHA256 with 600,000 iterations. Ctrl+Enter in a field seals the text or opens the note. Enter in the phrase box opens the note when there is one to open, or goes on to the second phrase box, where Enter seals the text.</source>
        <translation>Les notes scellées ici s’ouvrent dans l’éditeur Hush-And-Write et avec haw open, et les leurs s’ouvrent ici. Une phrase secrète devient une clé par PBKDF2-HMAC-SHA256 avec 600&#x202f;000 itérations. Ctrl+Enter dans un champ scelle le texte ou ouvre la note. Entrée dans le champ de la phrase secrète ouvre la note quand il y en a une à ouvrir, sinon passe au second champ, où Entrée scelle le texte.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Suggested phrases are drawn from the word list of the Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</source>
        <translation>Les phrases secrètes suggérées sont tirées de la liste de mots de l’Electronic Frontier Foundation (eff.org/dice), CC BY 3.0 US.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is open.</source>
        <translation>La note est ouverte.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The note is sealed.</source>
        <translation>La note est scellée.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file is open.</source>
        <translation>Le fichier est ouvert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved as %1.</source>
        <translation>Enregistré sous %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Detail: %1</source>
        <translation>Détail&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This page must be opened from a file or over HTTPS to do this: the browser offers its cryptography only there.</source>
        <translation>Pour cela, cette page doit être ouverte depuis un fichier ou en HTTPS&#xa0;: le navigateur n’offre sa cryptographie que là.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reading the note…</source>
        <translation>Lecture de la note…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key…</source>
        <translation>Dérivation de la clé…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deriving the key again, with the phrase in another Unicode form…</source>
        <translation>Nouvelle dérivation de la clé, avec la phrase secrète sous une autre forme Unicode…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypting…</source>
        <translation>Déchiffrement…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypting…</source>
        <translation>Chiffrement…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Showing the result…</source>
        <translation>Affichage du résultat…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading the file…</source>
        <translation>Lecture du fichier…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A note of %1, too large to show whole here. Its first lines:</source>
        <translation>Une note de %1, trop grande pour être affichée ici en entier. Ses premières lignes&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A text of %1, too large to show whole here. Its first lines:</source>
        <translation>Un texte de %1, trop grand pour être affiché ici en entier. Ses premières lignes&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy and Save take all of it.</source>
        <translation>«&#xa0;Copier&#xa0;» et «&#xa0;Enregistrer&#xa0;» en prennent la totalité.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Empty the box</source>
        <translation>Vider le champ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 MB</source>
        <translation>%1&#xa0;Mo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save the note&apos;s content as %1</source>
        <translation>Enregistrer le contenu de la note sous %1</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <location filename="../src/ui/app_application.cpp" line="+35"/>
        <source>Unknown exception</source>
        <translation>Exception inconnue</translation>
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
        <translation>Texte (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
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
        <translation>Notes de réunion, 14 mars

Le double de la clé est chez Ana, à la boulangerie, jusqu’à vendredi.
Code de l’alarme&#xa0;: à demander en personne, jamais par courriel.

Chiffrer transforme tout le texte en une note qui résiste au courriel et à la messagerie.</translation>
    </message>
</context>
<context>
    <name>THawCommandRules</name>
    <message>
        <location filename="../src/session/command_rules.cpp" line="+14"/>
        <source>There is no text to encrypt.</source>
        <translation>Il n’y a aucun texte à chiffrer.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This text is already encrypted.  Are you sure you want to encrypt it again?</source>
        <translation>Ce texte est déjà chiffré.  Voulez-vous vraiment le chiffrer une nouvelle fois&#xa0;?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A phrase is required, or tick &quot;Scramble without a phrase&quot;.</source>
        <translation>Une phrase secrète est nécessaire, ou cochez «&#xa0;Brouiller sans phrase secrète&#xa0;».</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>There is no text to decrypt.</source>
        <translation>Il n’y a aucun texte à déchiffrer.</translation>
    </message>
</context>
<context>
    <name>THawStatusTexts</name>
    <message numerus="yes">
        <location filename="../src/session/status_texts.cpp" line="+20"/>
        <source> %1 byte(s) selected</source>
        <translation>
            <numerusform> %1 octet sélectionné</numerusform>
            <numerusform> %1 octets sélectionnés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source> %1 byte(s)</source>
        <translation>
            <numerusform> %1 octet</numerusform>
            <numerusform> %1 octets</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source> Encrypted Text</source>
        <translation> Texte chiffré</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> Scrambled Text</source>
        <translation> Texte brouillé</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Normal Text</source>
        <translation> Texte normal</translation>
    </message>
</context>
<context>
    <name>haw::THawFindBar</name>
    <message>
        <location filename="../src/ui/find_bar.cpp" line="+42"/>
        <source>F&amp;ind:</source>
        <translation>&amp;Rechercher&#xa0;:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Previous</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find previous (Shift+F3)</source>
        <translation>Rechercher le précédent (Shift+F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find next (F3)</source>
        <translation>Rechercher le suivant (F3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Match &amp;case</source>
        <translation>Respecter &amp;la casse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Whole words</source>
        <translation>Mot e&amp;ntier</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Close (Esc)</source>
        <translation>Fermer (Esc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Replace wi&amp;th:</source>
        <translation>Re&amp;mplacer par&#xa0;:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Replace</source>
        <translation>R&amp;emplacer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace A&amp;ll</source>
        <translation>Remplacer &amp;tout</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>haw::THawFindController</name>
    <message>
        <location filename="../src/ui/find_controller.cpp" line="+70"/>
        <location line="+55"/>
        <source>&quot;%1&quot; was not found.</source>
        <translation>«&#xa0;%1&#xa0;» est introuvable.</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Passed the start; continued at the end.</source>
        <translation>Début du texte atteint&#xa0;; recherche poursuivie à la fin.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed the end; continued at the start.</source>
        <translation>Fin du texte atteinte&#xa0;; recherche poursuivie au début.</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Replaced 1 occurrence.</source>
        <translation>1 occurrence remplacée.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Replaced %1 occurrences.</source>
        <translation>%1 occurrences remplacées.</translation>
    </message>
</context>
<context>
    <name>haw::THawFontDialog</name>
    <message>
        <location filename="../src/ui/font_dialog.cpp" line="+61"/>
        <location line="+5"/>
        <location line="+1"/>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bold Italic</source>
        <translation>Gras italique</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font style</source>
        <translation>Style de police</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Font:</source>
        <translation>&amp;Police&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Font st&amp;yle:</source>
        <translation>St&amp;yle&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Size:</source>
        <translation>&amp;Taille&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sample</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>haw::THawToolbarIcons</name>
    <message>
        <location filename="../src/ui/toolbar_icons.cpp" line="+88"/>
        <source>There is not enough memory for a toolbar image of %1 pixels</source>
        <translation>La mémoire est insuffisante pour une image de barre d’outils de %1 pixels</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The toolbar image %1 could not be read</source>
        <translation>L’image de barre d’outils %1 n’a pas pu être lue</translation>
    </message>
</context>
<context>
    <name>haw::TfrmAbout</name>
    <message>
        <location filename="../src/ui/about_form.cpp" line="+29"/>
        <source>About Hush-And-Write</source>
        <translation>À propos de Hush-And-Write</translation>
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
        <translation>Des notes protégées par phrase secrète pour le courriel et la messagerie.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>AES-256-GCM, AES-256-CBC + HMAC-SHA256 or ChaCha20-Poly1305, keyed by PBKDF2-HMAC-SHA256 (600,000 iterations, 16-byte salt).  All three are authenticated: a wrong phrase or an altered note fails instead of producing garbage.</source>
        <translation>AES-256-GCM, AES-256-CBC + HMAC-SHA256 ou ChaCha20-Poly1305, avec une clé dérivée par PBKDF2-HMAC-SHA256 (600&#x202f;000 itérations, sel de 16 octets).  Les trois sont authentifiés&#xa0;: une phrase secrète erronée ou une note modifiée provoque une erreur au lieu de produire du charabia.</translation>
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
        <translation>Premiers pas</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Encrypting</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Decrypting</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Scramble without a phrase</source>
        <translation>Brouiller sans phrase secrète</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Choosing a cipher</source>
        <translation>Choisir un chiffrement</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Choosing a phrase</source>
        <translation>Choisir une phrase secrète</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Files and format</source>
        <translation>Fichiers et format</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>What it does not protect against</source>
        <translation>Ce contre quoi il ne protège pas</translation>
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
        <translation>Hush-And-Write transforme un texte en un bloc d’ASCII simple que vous pouvez coller dans un courriel, une fenêtre de messagerie ou partout où un texte reste intact.

1. Tapez ou collez votre texte.
2. Action | Chiffrer (Ctrl+E).
3. Choisissez une phrase secrète et confirmez-la.
4. Copiez le résultat et envoyez-le.

Votre correspondant le colle, choisit Action | Déchiffrer (Ctrl+D) et tape la même phrase secrète.  Rien d’autre n’est nécessaire&#xa0;: ni clés, ni comptes, ni serveur.

La phrase secrète n’est enregistrée nulle part.  Si elle est perdue, la note est perdue.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Action | Encrypt replaces the editor contents with the encrypted note.

You will be asked for a phrase, then asked again to confirm it.  If the two do not match you start over — that is deliberate, a typo in a passphrase cannot be recovered later.

The whole editor is encrypted, not just the selection.  The note names the cipher and the key-derivation settings it used, so it can always be opened again even if the program defaults change later.</source>
        <translation>Action | Chiffrer remplace le contenu de l’éditeur par la note chiffrée.

Une phrase secrète vous est demandée, puis une seconde fois pour la confirmer.  Si les deux diffèrent, vous recommencez — c’est voulu&#xa0;: une faute de frappe dans une phrase secrète ne se rattrape pas plus tard.

Tout le contenu de l’éditeur est chiffré, pas seulement la sélection.  La note indique l’algorithme de chiffrement et les paramètres de dérivation de clé utilisés&#xa0;; elle peut donc toujours être rouverte, même si les réglages par défaut du programme changent plus tard.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Paste the note, then Action | Decrypt (Ctrl+D).

If the note needs a phrase, you will be asked for it.  If it does not (a scrambled note), it opens immediately.

A wrong phrase gives &quot;The phrase is wrong, or the note has been altered.&quot; rather than garbage: the encryption is authenticated, so a bad phrase and a tampered note are detected, not decoded.

Nothing is replaced until decryption succeeds.</source>
        <translation>Collez la note, puis Action | Déchiffrer (Ctrl+D).

Si la note demande une phrase secrète, elle vous est demandée.  Sinon (une note brouillée), elle s’ouvre immédiatement.

Une phrase erronée donne «&#xa0;La phrase secrète est erronée, ou la note a été modifiée.&#xa0;» plutôt que du charabia&#xa0;: le chiffrement est authentifié, si bien qu’une mauvaise phrase et une note falsifiée sont détectées, et non décodées.

Rien n’est remplacé tant que le déchiffrement n’a pas réussi.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Tick &quot;Scramble without a phrase&quot; when encrypting and the note is encrypted with a fixed public key instead of one derived from a passphrase.

Anyone who has this program can read such a note.  It hides the text from someone who intercepts it and does not have the program — a casual reader, a mail server, a screenshot.

It is not confidentiality.  Use it when two people cannot exchange a secret; use a phrase for anything that matters.  The status bar calls these notes &quot;Scrambled Text&quot; rather than &quot;Encrypted Text&quot; for exactly that reason.</source>
        <translation>Cochez «&#xa0;Brouiller sans phrase secrète&#xa0;» lors du chiffrement&#xa0;: la note est alors chiffrée avec une clé fixe et publique au lieu d’une clé dérivée d’une phrase secrète.

Quiconque possède ce programme peut lire une telle note.  Elle cache le texte à qui l’intercepte sans avoir le programme — un lecteur curieux, un serveur de messagerie, une capture d’écran.

Ce n’est pas de la confidentialité.  Servez-vous-en quand deux personnes ne peuvent pas échanger de secret&#xa0;; utilisez une phrase secrète pour tout ce qui compte.  C’est précisément pour cela que la barre d’état appelle ces notes «&#xa0;Texte brouillé&#xa0;» et non «&#xa0;Texte chiffré&#xa0;».</translation>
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
        <translation>La liste déroulante qui suit le bouton Déchiffrer choisit l’algorithme utilisé pour chiffrer.  Elle n’a aucun effet sur la lecture&#xa0;: chaque note indique son algorithme, et le programme utilise celui-là.

AES-256-GCM (recommandé)
  Une seule passe, authentifié, accéléré par le matériel.  Le choix par défaut, et pour cause.

AES-256-CBC + HMAC-SHA256
  Encrypt-then-MAC avec des clés distinctes.  La construction classique, utile si votre correspondant dispose de CBC mais pas de GCM.

ChaCha20-Poly1305
  Un chiffrement par flot authentifié, proposé seulement si la bibliothèque cryptographique du système le fournit.  Idéal sur les machines sans accélération AES.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The phrase is the whole security of the note.

Every guess costs the attacker 600,000 PBKDF2 iterations — about three-quarters of a second per guess on this machine, or tens of thousands per second on a modern graphics card.

So: &quot;password&quot; is found in seconds.  A short sentence is found by anyone who knows your context.  Four or five random words, or 16+ random characters, are out of reach.

A good pattern is four unrelated words: &quot;marble ladder october pigeon&quot;. Easy to type, hard to search.

There is no recovery, no hint, and no way to tell whether a phrase is strong until it matters.</source>
        <translation>Toute la sécurité de la note repose sur la phrase secrète.

Chaque essai coûte à l’attaquant 600&#x202f;000 itérations de PBKDF2 — environ trois quarts de seconde par essai sur cette machine, ou des dizaines de milliers par seconde sur une carte graphique moderne.

Donc&#xa0;: «&#xa0;motdepasse&#xa0;» est trouvé en quelques secondes.  Une courte phrase est trouvée par quiconque connaît votre contexte.  Quatre ou cinq mots pris au hasard, ou 16 caractères aléatoires et plus, sont hors d’atteinte.

Un bon modèle&#xa0;: quatre mots sans rapport entre eux, «&#xa0;marbre échelle octobre pigeon&#xa0;».  Facile à taper, difficile à deviner.

Il n’y a ni récupération, ni indice, ni moyen de savoir si une phrase est solide avant qu’il ne soit trop tard.</translation>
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
        <translation>Action | Enregistrer sous écrit le texte de l’éditeur dans un fichier&#xa0;; l’extension par défaut est .haw, mais tout nom convient et le contenu est du texte brut.

Une note ressemble à ceci&#xa0;:

  ********************** START  HUSH-AND-WRITE **********************
  HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256
  salt=... nonce=...
  &lt;base64 ciphertext, 64 columns&gt;
  **********************  END   HUSH-AND-WRITE  **********************

La deuxième ligne indique l’algorithme de chiffrement, la dérivation de clé et son coût.  Les notes écrites par d’anciennes versions, sans le champ de l’algorithme, s’ouvrent toujours.

Les réglages sont enregistrés dans HushAndWrite.ini à côté de l’exécutable, ou dans ~/.config/HushAndWrite/ si vous ne pouvez pas écrire dans ce dossier&#xa0;: police, couleurs, retour à la ligne, chiffrement choisi, taille de la fenêtre.  Supprimez le fichier pour revenir aux réglages par défaut.</translation>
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
        <translation>Ctrl+N   Nouveau
Ctrl+O   Ouvrir un fichier
Ctrl+S   Enregistrer sous
Ctrl+E   Chiffrer
Ctrl+D   Déchiffrer
Ctrl+X   Couper
Ctrl+C   Copier
Ctrl+V   Coller
Ctrl+Del Supprimer la sélection
Ctrl+Z   Annuler
Ctrl+T   Propriétés du texte
F1       Cette aide</translation>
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
        <translation>Une note n’est pas plus sûre que la machine sur laquelle on la lit et que la phrase secrète qui la protège.

Non protégé&#xa0;:
  - un ordinateur compromis&#xa0;: enregistreurs de frappe, captures d’écran, le presse-papiers
  - une phrase secrète faible, aussi solide que soit le chiffrement
  - les métadonnées&#xa0;: la longueur du texte en clair est visible de quiconque détient la note
  - le mode brouillé, qui est de l’obscurcissement et non du chiffrement

Le chiffrement lui-même vient d’OpenSSL&#xa0;: AES-256 ou ChaCha20, tous deux authentifiés.  AES-256 conserve une robustesse d’environ 128 bits face à l’algorithme de Grover.  Aucun échange de clés post-quantique n’entre en jeu, car il n’y a aucun échange de clés.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Hush-And-Write Help</source>
        <translation>Aide de Hush-And-Write</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Topics</source>
        <translation>Rubriques</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Topic text</source>
        <translation>Texte de la rubrique</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>More keys</source>
        <translation>Autres touches</translation>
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
        <translation>Ctrl+F   Rechercher
Ctrl+H   Remplacer
F3       Suivant
Shift+F3 Précédent
Esc      Fermer la barre de recherche

Tab insère une tabulation dans le texte.  Pour quitter le texte au clavier&#xa0;:
Ctrl+Tab        Contrôle suivant
Ctrl+Shift+Tab  Contrôle précédent
F6              Le texte, la barre de recherche et le chiffrement, tour à tour
Shift+F6        La même chose, en sens inverse</translation>
    </message>
</context>
<context>
    <name>haw::TfrmMain</name>
    <message>
        <location filename="../src/ui/main_form.cpp" line="+131"/>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>&amp;Action</source>
        <translation>A&amp;ction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Open File...</source>
        <translation>&amp;Ouvrir un fichier...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save File As...</source>
        <translation>&amp;Enregistrer sous...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Encrypt</source>
        <translation>&amp;Chiffrer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Decrypt</source>
        <translation>&amp;Déchiffrer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Text &amp;Properties...</source>
        <translation>&amp;Propriétés du texte...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Se&amp;lect All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find &amp;Next</source>
        <translation>Rechercher le suiva&amp;nt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Find Pre&amp;vious</source>
        <translation>Rechercher le &amp;précédent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Replace...</source>
        <translation>R&amp;emplacer...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Font...</source>
        <translation>&amp;Police...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Text Color...</source>
        <translation>Couleur du &amp;texte...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Background Color...</source>
        <translation>Couleur du &amp;fond...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Word Wrap</source>
        <translation>Retour à la ligne automatique</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Clear Copied Text After 30 Seconds</source>
        <translation>&amp;Effacer le texte copié après 30 secondes</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Seal When the Screen Locks</source>
        <translation>&amp;Sceller au verrouillage de l&apos;écran</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>New (%1)</source>
        <translation>Nouveau (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open file (%1)</source>
        <translation>Ouvrir un fichier (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save file as (%1)</source>
        <translation>Enregistrer sous (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cut (%1)</source>
        <translation>Couper (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copy (%1)</source>
        <translation>Copier (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste (%1)</source>
        <translation>Coller (%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete selection (%1)</source>
        <translation>Supprimer la sélection (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Undo (%1)</source>
        <translation>Annuler (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Encrypt (%1)</source>
        <translation>Chiffrer (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt (%1)</source>
        <translation>Déchiffrer (%1)</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="+270"/>
        <source>Sealed when the screen locked.</source>
        <translation>Scellé au verrouillage de l&apos;écran.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="-67"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Encrypt</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrypt</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cipher</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Hush-And-Write</source>
        <translation>Hush-And-Write</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Cipher used when encrypting.  Decrypting reads the cipher from the note, so any of these opens any note.</source>
        <translation>Algorithme utilisé pour chiffrer.  Le déchiffrement lit l’algorithme dans la note&#xa0;; n’importe lequel de ces choix ouvre donc n’importe quelle note.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_crypto.cpp" line="-200"/>
        <source>The decrypted text is not valid UTF-8</source>
        <translation>Le texte déchiffré n’est pas de l’UTF-8 valide</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form_files.cpp" line="+15"/>
        <source>the file looks like UTF-16; only UTF-8 is supported</source>
        <translation>le fichier semble être en UTF-16&#xa0;; seul l’UTF-8 est pris en charge</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the file is not valid UTF-8 (it ends in the middle of a character)</source>
        <translation>le fichier n’est pas de l’UTF-8 valide (il se termine au milieu d’un caractère)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the file is not valid UTF-8 (invalid byte at offset %1)</source>
        <translation>le fichier n’est pas de l’UTF-8 valide (octet non valide à la position %1)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Clear text for new document?</source>
        <translation>Effacer le texte pour un nouveau document&#xa0;?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Replace existing text with the contents of the selected file?</source>
        <translation>Remplacer le texte actuel par le contenu du fichier choisi&#xa0;?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>There is no text that can be saved.</source>
        <translation>Il n’y a aucun texte à enregistrer.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>You must select some text to cut to the clipboard.</source>
        <translation>Sélectionnez du texte pour le couper vers le presse-papiers.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>You must select some text to copy to the clipboard.</source>
        <translation>Sélectionnez du texte pour le copier dans le presse-papiers.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The clipboard contains no text that can be pasted.</source>
        <translation>Le presse-papiers ne contient aucun texte à coller.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You must select some text to delete.</source>
        <translation>Sélectionnez du texte pour le supprimer.</translation>
    </message>
    <message>
        <location filename="../src/ui/main_form.cpp" line="+91"/>
        <source>No action can be undone at this time.</source>
        <translation>Aucune action ne peut être annulée pour le moment.</translation>
    </message>
    <message>
        <location line="-516"/>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
</context>
<context>
    <name>haw::TfrmPassword</name>
    <message>
        <location filename="../src/ui/password_form.cpp" line="+60"/>
        <location line="+115"/>
        <location line="+3"/>
        <source>Password Protection</source>
        <translation>Protection par mot de passe</translation>
    </message>
    <message>
        <location line="-98"/>
        <source>Phrase</source>
        <translation>Phrase secrète</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <source>Show phrase</source>
        <translation>Afficher la phrase</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Scramble without a phrase</source>
        <translation>Brouiller sans phrase secrète</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anyone who has Hush-And-Write can read this.  It hides the text from casual readers and nothing more.</source>
        <translation>Quiconque possède Hush-And-Write peut lire ceci.  Le texte est caché aux regards curieux, rien de plus.</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Suggest</source>
        <translation>Suggérer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Suggest a phrase</source>
        <translation>Suggérer une phrase secrète</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Confirm Phrase</source>
        <translation>Confirmer la phrase secrète</translation>
    </message>
</context>
<context>
    <name>haw::TfrmProperties</name>
    <message>
        <location filename="../src/ui/properties_form.cpp" line="+20"/>
        <source>Text Properties</source>
        <translation>Propriétés du texte</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Size:</source>
        <translation>Taille&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decrypted size:</source>
        <translation>Taille déchiffrée&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted:</source>
        <translation>Chiffré&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Format:</source>
        <translation>Format&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Key derivation:</source>
        <translation>Dérivation de clé&#xa0;:</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+5"/>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown (needs the phrase)</source>
        <translation>inconnue (phrase secrète requise)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>scrambled</source>
        <translation>brouillé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (no passphrase; anyone with the program can read it)</source>
        <translation>aucune (sans phrase secrète&#xa0;; quiconque a le programme peut la lire)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>authenticated</source>
        <translation>authentifié</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 iterations, %2-bit key</source>
        <translation>%L1 itérations, clé de %2 bits</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>n/a</source>
        <translation>sans objet</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>plain text</source>
        <translation>texte brut</translation>
    </message>
</context>
<context>
    <name>haw::msg</name>
    <message>
        <location filename="../src/common/note_policy.h" line="+41"/>
        <source>Enter a phrase to protect this note:</source>
        <translation>Saisissez une phrase secrète pour protéger cette note&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re-enter the phrase to confirm:</source>
        <translation>Saisissez à nouveau la phrase secrète pour la confirmer&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This note is password-protected.  Enter phrase:</source>
        <translation>Cette note est protégée par mot de passe.  Saisissez la phrase secrète&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrases entered do not match.</source>
        <translation>Les phrases secrètes saisies ne correspondent pas.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The text could not be encrypted: </source>
        <translation>Le texte n’a pas pu être chiffré&#xa0;: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be read: </source>
        <translation>Le fichier n’a pas pu être lu&#xa0;: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be saved: </source>
        <translation>Le fichier n’a pas pu être enregistré&#xa0;: </translation>
    </message>
    <message>
        <location filename="../src/crypto/suites.cpp" line="+15"/>
        <source>AES-256-GCM (recommended)</source>
        <translation>AES-256-GCM (recommandé)</translation>
    </message>
    <message>
        <location filename="../src/notes/reader.cpp" line="+425"/>
        <source>The header and footer lines are not present.  This text does not appear to be encrypted.</source>
        <translation>Les lignes d’en-tête et de fin sont absentes.  Ce texte ne semble pas chiffré.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The header line is not valid.  Unable to decrypt this text.</source>
        <translation>La ligne d’en-tête n’est pas valide.  Impossible de déchiffrer ce texte.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This note was written by a newer version of Hush-And-Write.  Upgrade to read it.</source>
        <translation>Cette note a été écrite par une version plus récente de Hush-And-Write.  Mettez le programme à jour pour la lire.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The note is damaged and could not be read.</source>
        <translation>La note est endommagée et n’a pas pu être lue.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The phrase is wrong, or the note has been altered.</source>
        <translation>La phrase secrète est erronée, ou la note a été modifiée.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The note header describes parameters this version cannot use.</source>
        <translation>L’en-tête de la note décrit des paramètres que cette version ne peut pas utiliser.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The note could not be read.</source>
        <translation>La note n’a pas pu être lue.</translation>
    </message>
    <message>
        <location filename="../src/phrase/strength.h" line="+76"/>
        <source>%1 — %2 for an attacker with %3 GPUs</source>
        <translation>%1 — %2 pour un attaquant disposant de %3 GPU</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weak</source>
        <translation>Faible</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fair</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Strong</source>
        <translation>Forte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Very strong</source>
        <translation>Très forte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>less than a second</source>
        <translation>moins d’une seconde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a second</source>
        <translation>environ une seconde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 seconds</source>
        <translation>environ %1 secondes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a minute</source>
        <translation>environ une minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 minutes</source>
        <translation>environ %1 minutes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about an hour</source>
        <translation>environ une heure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 hours</source>
        <translation>environ %1 heures</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a day</source>
        <translation>environ un jour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 days</source>
        <translation>environ %1 jours</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a month</source>
        <translation>environ un mois</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 months</source>
        <translation>environ %1 mois</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about a year</source>
        <translation>environ un an</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 years</source>
        <translation>environ %1 ans</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>centuries</source>
        <translation>des siècles</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than a million years</source>
        <translation>plus d’un million d’années</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quotes, lyrics, verses and titles are on attackers&apos; lists.</source>
        <translation>Citations, paroles, vers et titres sont sur les listes des attaquants.</translation>
    </message>
</context>
</TS>
