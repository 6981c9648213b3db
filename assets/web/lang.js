// The page's own texts in the reader's language. The language is ?lang=,
// else the one last chosen in the page's menu, else the first of the
// browser's languages that the program speaks, else English; the program
// gets it as --lang (window.faultblockLanguage). The page is written in
// English: each text node and label is looked up here, once when the page
// is read and again whenever the page changes one, so that the rest of the
// page's code needs to know nothing of languages.
(function () {
  'use strict';
  const kLanguages = ['en', 'de', 'fr', 'es'];
  const kNames = { en: 'English', de: 'Deutsch', fr: 'Français', es: 'Español' };
  const kStorageKey = 'faultblock.lang';

  function supported(code) {
    const part = String(code || '').toLowerCase().split(/[-_]/)[0];
    return kLanguages.indexOf(part) >= 0 ? part : null;
  }
  function choose() {
    const asked = supported(new URLSearchParams(window.location.search).get('lang'));
    if (asked) return asked;
    try {
      const stored = supported(window.localStorage.getItem(kStorageKey));
      if (stored) return stored;
    } catch (e) { /* storage refused */ }
    for (const code of navigator.languages || [navigator.language]) {
      if (supported(code)) return supported(code);
    }
    return 'en';
  }
  const lang = choose();
  window.faultblockLanguage = lang;
  document.documentElement.lang = lang;

  // English text (blanks collapsed) to its translations.
  const kTexts = {
    'faultblock': {},
    'Keys': { de: 'Tasten', fr: 'Touches', es: 'Teclas' },
    'Mute': { de: 'Ton aus', fr: 'Muet', es: 'Silencio' },
    'Full screen': { de: 'Vollbild', fr: 'Plein écran', es: 'Pantalla completa' },
    'Leave full screen': { de: 'Vollbild verlassen', fr: 'Quitter le plein écran', es: 'Salir de pantalla completa' },
    'Start again': { de: 'Neu starten', fr: 'Recommencer', es: 'Empezar de nuevo' },
    'Copy link': { de: 'Link kopieren', fr: 'Copier le lien', es: 'Copiar enlace' },
    'Copy link to this scene': { de: 'Link zu diesem Bild kopieren', fr: 'Copier le lien de cette scène', es: 'Copiar el enlace de esta escena' },
    'Link to this scene': { de: 'Link zu diesem Bild', fr: 'Lien de cette scène', es: 'Enlace de esta escena' },
    'Save picture': { de: 'Bild speichern', fr: 'Enregistrer l\u2019image', es: 'Guardar imagen' },
    'Page': { de: 'Seite', fr: 'Page', es: 'Página' },
    'Language': { de: 'Sprache', fr: 'Langue', es: 'Idioma' },
    'faultblock needs JavaScript.': { de: 'faultblock braucht JavaScript.', fr: 'faultblock a besoin de JavaScript.', es: 'faultblock necesita JavaScript.' },
    "faultblock: a block diagram of a fault; the program's keys work here": {
      de: 'faultblock: ein Blockbild einer Verwerfung; die Tasten des Programms wirken hier',
      fr: 'faultblock : un bloc-diagramme d\u2019une faille ; les touches du programme agissent ici',
      es: 'faultblock: un bloque diagrama de una falla; las teclas del programa funcionan aquí' },
    'Loading\u2026': { de: 'Wird geladen\u2026', fr: 'Chargement\u2026', es: 'Cargando\u2026' },
    'Loading': { de: 'Wird geladen', fr: 'Chargement', es: 'Cargando' },
    'Stop': { de: 'Anhalten', fr: 'Arrêter', es: 'Detener' },
    'faultblock has ended': { de: 'faultblock ist beendet', fr: 'faultblock est terminé', es: 'faultblock ha terminado' },
    'faultblock stopped': { de: 'faultblock wurde angehalten', fr: 'faultblock s\u2019est arrêté', es: 'faultblock se ha detenido' },
    'faultblock could not go on': { de: 'faultblock konnte nicht weiterlaufen', fr: 'faultblock n\u2019a pas pu continuer', es: 'faultblock no pudo continuar' },
    'Play the link again': { de: 'Link noch einmal abspielen', fr: 'Rejouer le lien', es: 'Reproducir el enlace otra vez' },
    'Click to use the keyboard': { de: 'Klicken, um die Tastatur zu benutzen', fr: 'Cliquez pour utiliser le clavier', es: 'Haga clic para usar el teclado' },
    'Key pad': { de: 'Tastenfeld', fr: 'Pavé de touches', es: 'Teclado en pantalla' },
    'On a Chromebook, Search and a top-row key give F1 to F10.': {
      de: 'Auf einem Chromebook ergeben Suche und eine Taste der obersten Reihe F1 bis F10.',
      fr: 'Sur un Chromebook, Recherche et une touche de la rangée du haut donnent F1 à F10.',
      es: 'En un Chromebook, Buscar y una tecla de la fila superior dan F1 a F10.' },
    'Up / Down': { de: 'Auf / Ab', fr: 'Haut / Bas', es: 'Arriba / Abajo' },
    'Left / Right': { de: 'Links / Rechts', fr: 'Gauche / Droite', es: 'Izquierda / Derecha' },
    'Enter': { de: 'Enter', fr: 'Entrée', es: 'Intro' },
    'move the hanging wall along the strike': {
      de: 'die Hangendscholle im Streichen bewegen', fr: 'déplacer le toit suivant la direction',
      es: 'mover el bloque de techo según la dirección' },
    'dip done; when moving: measure the rake and name the fault': {
      de: 'Einfallen fertig; beim Bewegen: Pitch messen und die Verwerfung benennen',
      fr: 'pendage réglé ; au déplacement : mesurer le pitch et nommer la faille',
      es: 'buzamiento listo; al mover: medir el cabeceo y nombrar la falla' },
    'step of each move, 1 to 8 pixels': { de: 'Schrittweite jeder Bewegung, 1 bis 8 Pixel', fr: 'pas de chaque déplacement, de 1 à 8 pixels', es: 'paso de cada movimiento, de 1 a 8 píxeles' },
    'help page': { de: 'Hilfeseite', fr: 'page d\u2019aide', es: 'página de ayuda' },
    'hidden edges / bedding on and off': { de: 'verdeckte Kanten / Schichtung ein und aus', fr: 'arêtes cachées / stratification oui ou non', es: 'aristas ocultas / estratificación sí o no' },
    'back to setting the dip': { de: 'zurück zum Einstellen des Einfallens', fr: 'retour au réglage du pendage', es: 'volver a ajustar el buzamiento' },
    'labels of the blocks and the net-slip arrow on and off': {
      de: 'Namen der Schollen und Pfeil des Gesamtversatzes ein und aus',
      fr: 'noms des blocs et flèche du rejet net oui ou non', es: 'nombres de los bloques y flecha del salto neto sí o no' },
    'blocks larger / smaller (while setting the dip)': {
      de: 'Schollen größer / kleiner (beim Einstellen des Einfallens)',
      fr: 'blocs plus grands / plus petits (au réglage du pendage)', es: 'bloques mayores / menores (al ajustar el buzamiento)' },
    'quit (Y to confirm, N to go back)': { de: 'beenden (Y bestätigt, N kehrt zurück)', fr: 'quitter (Y confirme, N revient)', es: 'salir (Y confirma, N vuelve)' },
    'full screen': { de: 'Vollbild', fr: 'plein écran', es: 'pantalla completa' },
    'Help pages': { de: 'Hilfeseiten', fr: 'Pages d\u2019aide', es: 'Páginas de ayuda' },
    'About faultblock': { de: 'Über faultblock', fr: 'À propos de faultblock', es: 'Acerca de faultblock' },
    'Licence': { de: 'Lizenz', fr: 'Licence', es: 'Licencia' },
    "faultblock is free software under the MIT licence; the fonts it draws with come from Debian's packages and keep their own terms, as the licence says:": {
      de: 'faultblock ist freie Software unter der MIT-Lizenz; die Schriften, mit denen es zeichnet, stammen aus Debians Paketen und behalten ihre eigenen Bedingungen, wie die Lizenz sagt:',
      fr: 'faultblock est un logiciel libre sous licence MIT ; les polices avec lesquelles il dessine viennent des paquets de Debian et gardent leurs propres conditions, comme le dit la licence :',
      es: 'faultblock es software libre bajo la licencia MIT; las fuentes con las que dibuja vienen de los paquetes de Debian y conservan sus propias condiciones, como dice la licencia:' },
    'Using it in a class': { de: 'Im Unterricht', fr: 'En classe', es: 'En clase' },
    'Copy the folder as it is to any web server. After the first visit the page also works without a network, and a Chromebook or a phone can install it as an app: browsers allow this (a service worker) only for pages served over https or from this machine (127.0.0.1); elsewhere the page works as it is, online. Opened straight from the disk, the page cannot run: serve its folder with': {
      de: 'Kopieren Sie den Ordner, wie er ist, auf einen beliebigen Webserver. Nach dem ersten Besuch funktioniert die Seite auch ohne Netz, und ein Chromebook oder ein Telefon kann sie als App installieren: Browser erlauben das (ein Service Worker) nur für Seiten, die über https oder von diesem Rechner (127.0.0.1) kommen; anderswo funktioniert die Seite, wie sie ist, online. Direkt von der Festplatte geöffnet, läuft die Seite nicht: stellen Sie ihren Ordner bereit mit',
      fr: 'Copiez le dossier tel quel sur n\u2019importe quel serveur web. Après la première visite, la page fonctionne aussi sans réseau, et un Chromebook ou un téléphone peut l\u2019installer comme une application : les navigateurs ne le permettent (un service worker) que pour les pages servies en https ou depuis cette machine (127.0.0.1) ; ailleurs, la page fonctionne telle quelle, en ligne. Ouverte directement depuis le disque, la page ne peut pas fonctionner : servez son dossier avec',
      es: 'Copie la carpeta tal cual en cualquier servidor web. Tras la primera visita la página funciona también sin red, y un Chromebook o un teléfono puede instalarla como aplicación: los navegadores solo lo permiten (un service worker) para páginas servidas por https o desde esta máquina (127.0.0.1); en otros casos la página funciona tal cual, en línea. Abierta directamente desde el disco, la página no puede funcionar: sirva su carpeta con' },
    'or any local web server.': { de: 'oder einem beliebigen lokalen Webserver.', fr: 'ou n\u2019importe quel serveur web local.', es: 'o cualquier servidor web local.' },
    'This page runs the program compiled to WebAssembly; it needs no installation and sends nothing over the network.': {
      de: 'Diese Seite führt das nach WebAssembly übersetzte Programm aus; es braucht keine Installation und sendet nichts über das Netz.',
      fr: 'Cette page exécute le programme compilé en WebAssembly ; il ne demande aucune installation et n\u2019envoie rien sur le réseau.',
      es: 'Esta página ejecuta el programa compilado a WebAssembly; no necesita instalación y no envía nada por la red.' },
    'setting the dip: dip angle smaller / larger; moving: up / down the fault plane': {
      de: 'beim Einfallen: Einfallswinkel kleiner / größer; beim Bewegen: die Verwerfungsfläche hinauf / hinab',
      fr: 'au réglage du pendage : pendage plus petit / plus grand ; au déplacement : monter / descendre le plan de faille',
      es: 'al ajustar el buzamiento: ángulo menor / mayor; al mover: subir / bajar por el plano de falla' },
    'the full description of the movement': { de: 'die volle Beschreibung der Bewegung', fr: 'la description complète du mouvement', es: 'la descripción completa del movimiento' },
    'the views: the fault plane, the stereonet, off': { de: 'die Ansichten: Verwerfungsfläche, Stereonetz, aus', fr: 'les vues : plan de faille, canevas, aucune', es: 'las vistas: plano de falla, red, ninguna' },
    'in a help page: the next page / the page before': { de: 'in der Hilfe: die nächste / die vorige Seite', fr: 'dans l\u2019aide : la page suivante / précédente', es: 'en la ayuda: la página siguiente / anterior' },
    'PgDn / PgUp': { de: 'Bild ab / Bild auf', fr: 'Pg.Suiv / Pg.Préc', es: 'AvPág / RePág' },
    'PgDn': { de: 'Bild ab', fr: 'Pg.Suiv', es: 'AvPág' },
    'PgUp': { de: 'Bild auf', fr: 'Pg.Préc', es: 'RePág' },
    'Alt+Enter, F11': { de: 'Alt+Enter, F11', fr: 'Alt+Entrée, F11', es: 'Alt+Intro, F11' },
    "On a Chromebook the top row's keys act as F1 to F10 while the program runs, and Search with a top-row key gives F1 to F10 too. On a touch screen, or behind \"Keys\", the key pad sends the same keys; hold a button to repeat it. Click or tap the picture if the keys do not reach it.": {
      de: 'Auf einem Chromebook wirken die Tasten der obersten Reihe als F1 bis F10, solange das Programm läuft, und Suche mit einer dieser Tasten ergibt ebenfalls F1 bis F10. Auf einem Touchscreen, oder hinter „Tasten“, sendet das Tastenfeld dieselben Tasten; halten Sie einen Knopf, um ihn zu wiederholen. Tippen oder klicken Sie auf das Bild, wenn die Tasten es nicht erreichen.',
      fr: 'Sur un Chromebook, les touches de la rangée du haut font F1 à F10 tant que le programme tourne, et Recherche avec l\u2019une d\u2019elles donne aussi F1 à F10. Sur un écran tactile, ou derrière « Touches », le pavé envoie les mêmes touches ; maintenez un bouton pour le répéter. Cliquez ou touchez l\u2019image si les touches ne l\u2019atteignent pas.',
      es: 'En un Chromebook, las teclas de la fila superior hacen de F1 a F10 mientras el programa funciona, y Buscar con una de ellas da también F1 a F10. En una pantalla táctil, o tras «Teclas», el teclado en pantalla envía las mismas teclas; mantenga un botón para repetirlo. Haga clic o toque la imagen si las teclas no le llegan.' },
    'A keyboard-driven program for learning geological faults': {
      de: 'Ein mit der Tastatur bedientes Programm zum Lernen geologischer Verwerfungen',
      fr: 'Un programme au clavier pour apprendre les failles géologiques',
      es: 'Un programa manejado con el teclado para aprender las fallas geológicas' },
    'Back to faultblock': { de: 'Zurück zu faultblock', fr: 'Retour à faultblock', es: 'Volver a faultblock' },
    'faultblock help pages': { de: 'faultblock: Hilfeseiten', fr: 'faultblock : pages d\u2019aide', es: 'faultblock: páginas de ayuda' },
    // The key pad's names: each key, and what it does in the present wait.
    'Left': { de: 'Links', fr: 'Gauche', es: 'Izquierda' },
    'Right': { de: 'Rechts', fr: 'Droite', es: 'Derecha' },
    'Up': { de: 'Auf', fr: 'Haut', es: 'Arriba' },
    'Down': { de: 'Ab', fr: 'Bas', es: 'Abajo' },
    'Plus': { de: 'Plus', fr: 'Plus', es: 'Más' },
    'Minus': { de: 'Minus', fr: 'Moins', es: 'Menos' },
    'Page Up': { de: 'Bild auf', fr: 'Page précédente', es: 'Retroceder página' },
    'Page Down': { de: 'Bild ab', fr: 'Page suivante', es: 'Avanzar página' },
    'Esc': { de: 'Esc', fr: 'Échap', es: 'Esc' },
    'F1 Help': { de: 'F1 Hilfe', fr: 'F1 Aide', es: 'F1 Ayuda' },
    'F10 Quit': { de: 'F10 Beenden', fr: 'F10 Quitter', es: 'F10 Salir' },
    'move along the strike, towards you': { de: 'im Streichen bewegen, auf Sie zu', fr: 'déplacer en direction, vers vous', es: 'mover según la dirección, hacia usted' },
    'move along the strike, away from you': { de: 'im Streichen bewegen, von Ihnen weg', fr: 'déplacer en direction, en s\u2019éloignant', es: 'mover según la dirección, alejándose' },
    'move up the fault plane': { de: 'die Verwerfungsfläche hinauf bewegen', fr: 'monter le plan de faille', es: 'subir por el plano de falla' },
    'move down the fault plane': { de: 'die Verwerfungsfläche hinab bewegen', fr: 'descendre le plan de faille', es: 'bajar por el plano de falla' },
    'the page before': { de: 'die vorige Seite', fr: 'la page précédente', es: 'la página anterior' },
    'the next page': { de: 'die nächste Seite', fr: 'la page suivante', es: 'la página siguiente' },
    'dip angle smaller': { de: 'Einfallswinkel kleiner', fr: 'pendage plus petit', es: 'ángulo menor' },
    'dip angle larger': { de: 'Einfallswinkel größer', fr: 'pendage plus grand', es: 'ángulo mayor' },
    'dip done': { de: 'Einfallen fertig', fr: 'pendage réglé', es: 'buzamiento listo' },
    'name the fault': { de: 'die Verwerfung benennen', fr: 'nommer la faille', es: 'nombrar la falla' },
    'larger step': { de: 'größerer Schritt', fr: 'pas plus grand', es: 'paso mayor' },
    'smaller step': { de: 'kleinerer Schritt', fr: 'pas plus petit', es: 'paso menor' },
    'hidden edges on or off': { de: 'verdeckte Kanten ein oder aus', fr: 'arêtes cachées oui ou non', es: 'aristas ocultas sí o no' },
    'bedding on or off': { de: 'Schichtung ein oder aus', fr: 'stratification oui ou non', es: 'estratificación sí o no' },
    'blocks larger': { de: 'Schollen größer', fr: 'blocs plus grands', es: 'bloques mayores' },
    'blocks smaller': { de: 'Schollen kleiner', fr: 'blocs plus petits', es: 'bloques menores' },
    'labels on or off': { de: 'Namen ein oder aus', fr: 'noms oui ou non', es: 'nombres sí o no' },
    'the full description': { de: 'die volle Beschreibung', fr: 'la description complète', es: 'la descripción completa' },
    'go back': { de: 'zurück', fr: 'revenir', es: 'volver' },
    'quit': { de: 'beenden', fr: 'quitter', es: 'salir' },
    'start': { de: 'beginnen', fr: 'commencer', es: 'empezar' },
    'close the report': { de: 'den Bericht schließen', fr: 'fermer le bilan', es: 'cerrar el informe' },
    'close the description': { de: 'die Beschreibung schließen', fr: 'fermer la description', es: 'cerrar la descripción' },
    'close the help page': { de: 'die Hilfeseite schließen', fr: 'fermer la page d\u2019aide', es: 'cerrar la página de ayuda' },
    'Serve the folder with a web server: "make serve" in faultblock\'s source folder, or any local web server in this folder (for instance "python3 -m http.server"), then open the address it gives.': {
      de: 'Stellen Sie den Ordner über einen Webserver bereit: "make serve" im Quellordner von faultblock oder einen beliebigen lokalen Webserver in diesem Ordner (etwa "python3 -m http.server"), und öffnen Sie dann die Adresse, die er nennt.',
      fr: 'Servez le dossier par un serveur web : "make serve" dans le dossier source de faultblock, ou tout serveur web local dans ce dossier (par exemple "python3 -m http.server"), puis ouvrez l\u2019adresse qu\u2019il indique.',
      es: 'Sirva la carpeta con un servidor web: "make serve" en la carpeta fuente de faultblock, o cualquier servidor web local en esta carpeta (por ejemplo "python3 -m http.server"), y abra la dirección que indique.' },
    'Practice': { de: 'Übung', fr: 'Exercice', es: 'Práctica' },
    'Worksheet': { de: 'Arbeitsblatt', fr: 'Fiche', es: 'Ficha' },
    'ten tasks of a numbered set, checked as you answer (F12 in the program; here the button or': {
      de: 'zehn Aufgaben eines nummerierten Satzes, sofort geprüft (F12 im Programm; hier der Knopf oder',
      fr: 'dix tâches d\u2019une série numérotée, corrigées au fur et à mesure (F12 dans le programme ; ici le bouton ou',
      es: 'diez tareas de una serie numerada, corregidas al responder (F12 en el programa; aquí el botón o' },
    'a set\'s worksheet and answers to print': { de: 'Arbeitsblatt und Lösungen eines Satzes zum Drucken', fr: 'la fiche d\u2019une série et ses réponses, à imprimer', es: 'la ficha de una serie y sus respuestas, para imprimir' },
    'A practice set is numbered 1 to 99999.': { de: 'Ein Übungssatz hat eine Nummer von 1 bis 99999.', fr: 'Une série d\u2019exercices porte un numéro de 1 à 99999.', es: 'Una serie de práctica lleva un número de 1 a 99999.' },
    'Practice set number (empty: choose in the program):': { de: 'Nummer des Übungssatzes (leer: im Programm wählen):', fr: 'Numéro de la série (vide : choisir dans le programme) :', es: 'Número de la serie (vacío: elegir en el programa):' },
    'Worksheet for practice set number (1 to 99999):': { de: 'Arbeitsblatt für den Übungssatz Nummer (1 bis 99999):', fr: 'Fiche pour la série numéro (1 à 99999) :', es: 'Ficha de la serie número (1 a 99999):' },
    'Full screen is not available here.': { de: 'Vollbild ist hier nicht möglich.', fr: 'Le plein écran n\u2019est pas disponible ici.', es: 'La pantalla completa no está disponible aquí.' },
    'The link to this scene is copied.': { de: 'Der Link zu diesem Bild ist kopiert.', fr: 'Le lien de cette scène est copié.', es: 'El enlace de esta escena está copiado.' },
    'Copy the link to this scene from the box below.': { de: 'Kopieren Sie den Link zu diesem Bild aus dem Feld darunter.', fr: 'Copiez le lien de cette scène depuis la case ci-dessous.', es: 'Copie el enlace de esta escena del cuadro de abajo.' },
    'The picture could not be made.': { de: 'Das Bild konnte nicht erstellt werden.', fr: 'L\u2019image n\u2019a pas pu être créée.', es: 'No se pudo crear la imagen.' },
    'An error in the page stopped faultblock. Start again; if it happens again, reload the page.': {
      de: 'Ein Fehler der Seite hat faultblock angehalten. Starten Sie neu; geschieht es wieder, laden Sie die Seite neu.',
      fr: 'Une erreur de la page a arrêté faultblock. Recommencez ; si cela se reproduit, rechargez la page.',
      es: 'Un error de la página detuvo faultblock. Empiece de nuevo; si vuelve a ocurrir, recargue la página.' },
    'faultblock stopped because of an internal error. Start again.': {
      de: 'faultblock wurde wegen eines inneren Fehlers angehalten. Starten Sie neu.',
      fr: 'faultblock s\u2019est arrêté à cause d\u2019une erreur interne. Recommencez.',
      es: 'faultblock se detuvo por un error interno. Empiece de nuevo.' },
  };
  // Texts with a part that varies: a pattern over the English and each translation.
  const kPatterns = [
    [/^faultblock stopped with exit code (-?\d+)\.$/, {
      de: 'faultblock endete mit dem Code $1.', fr: 'faultblock s\u2019est arrêté avec le code $1.', es: 'faultblock terminó con el código $1.' }],
    [/^It stopped with exit code (-?\d+)\.$/, {
      de: 'Es endete mit dem Code $1.', fr: 'Il s\u2019est arrêté avec le code $1.', es: 'Terminó con el código $1.' }],
    [/^faultblock stopped: (.*)$/, { de: 'faultblock wurde angehalten: $1', fr: 'faultblock s\u2019est arrêté : $1', es: 'faultblock se detuvo: $1' }],
    [/^Practice set (\d+): (\d+) of (\d+) right$/, {
      de: 'Übungssatz $1: $2 von $3 richtig', fr: 'Série $1 : $2 sur $3 justes', es: 'Serie $1: $2 de $3 bien' }],
    [/^Practice set (\d+):$/, { de: 'Übungssatz $1:', fr: 'Série $1 :', es: 'Serie $1:' }],
    [/^Playing the link: (\d+)%$/, { de: 'Der Link wird abgespielt: $1 %', fr: 'Lecture du lien : $1 %', es: 'Reproduciendo el enlace: $1 %' }],
    [/^faultblock ([0-9.]+): a keyboard-driven program for learning geological faults\. (.*)$/, {
      de: 'faultblock $1: ein Programm zum Lernen geologischer Verwerfungen, ganz mit der Tastatur bedient. Es zeigt ein Blockbild zweier Gesteinsschollen, getrennt von einer Verwerfungsfläche, deren Einfallen Sie einstellen; Sie bewegen die Hangendscholle im Streichen und im Fallen, und das Programm misst den Pitch des Gesamtversatzes und benennt die Verwerfung.',
      fr: 'faultblock $1 : un programme pour apprendre les failles géologiques, entièrement au clavier. Il montre un bloc-diagramme de deux compartiments séparés par un plan de faille dont vous réglez le pendage ; vous déplacez le toit suivant la direction et le pendage, et le programme mesure le pitch du rejet net et nomme la faille obtenue.',
      es: 'faultblock $1: un programa para aprender las fallas geológicas, manejado con el teclado. Muestra un bloque diagrama de dos bloques separados por un plano de falla cuyo buzamiento usted ajusta; usted mueve el bloque de techo según la dirección y el buzamiento, y el programa mide el cabeceo del salto neto y nombra la falla.' }],
  ];

  function translated(text) {
    if (lang === 'en') return null;
    const key = text.replace(/\s+/g, ' ').trim();
    if (!key) return null;
    const entry = kTexts[key];
    if (entry) return entry[lang] || null;
    for (const [pattern, forms] of kPatterns) {
      if (pattern.test(key)) return key.replace(pattern, forms[lang]);
    }
    // "Key: what it does" (the key pad's names): each part by itself.
    const colon = key.indexOf(': ');
    if (colon > 0) {
      const head = key.slice(0, colon), tail = key.slice(colon + 2);
      const h = kTexts[head] ? kTexts[head][lang] : head, t = kTexts[tail] && kTexts[tail][lang];
      if (t) return h + (lang === 'fr' ? ' : ' : ': ') + t;
    }
    return null;
  }

  // For the page's own questions (window.prompt), which are no part of the page.
  window.faultblockTranslate = function (text) { return translated(text) || text; };

  const kAttributes = ['aria-label', 'title', 'placeholder'];
  function translateNode(node) {
    if (node.nodeType === Node.TEXT_NODE) {
      const t = translated(node.nodeValue);
      if (t === null) return;
      const lead = node.nodeValue.match(/^\s*/)[0], tail = node.nodeValue.match(/\s*$/)[0];
      if (lead + t + tail !== node.nodeValue) node.nodeValue = lead + t + tail;  // a change is observed again
      return;
    }
    if (node.nodeType !== Node.ELEMENT_NODE || node.tagName === 'SCRIPT' || node.tagName === 'STYLE' ||
        node.tagName === 'PRE') return;
    for (const name of kAttributes) {
      if (!node.hasAttribute(name)) continue;
      const t = translated(node.getAttribute(name));
      if (t !== null && t !== node.getAttribute(name)) node.setAttribute(name, t);
    }
    // The help pages in the reader's language.
    const href = node.tagName === 'A' ? node.getAttribute('href') : null;
    if (href === 'help.html') node.setAttribute('href', 'help.' + lang + '.html');
    if (href === 'about.html') node.setAttribute('href', 'about.html?lang=' + lang);
    if (href === 'index.html') node.setAttribute('href', 'index.html?lang=' + lang);
    for (const child of node.childNodes) translateNode(child);
  }

  // The language menu, in the page's footer beside its links, where it
  // takes no room from the picture (else at the end of its tool bar).
  function addMenu() {
    const footer = document.querySelector('footer p');
    const bar = footer || document.getElementById('tools') || document.getElementById('bar');
    if (!bar || document.getElementById('lang')) return;
    const label = document.createElement('label');
    if (footer) bar.appendChild(document.createTextNode(' \u00b7 '));
    else label.className = 'switch';
    const select = document.createElement('select');
    select.id = 'lang';
    select.setAttribute('aria-label', 'Language');
    for (const code of kLanguages) {
      const option = document.createElement('option');
      option.value = code;
      option.lang = code;
      option.textContent = kNames[code];
      option.selected = code === lang;
      select.appendChild(option);
    }
    select.addEventListener('change', function () {
      try { window.localStorage.setItem(kStorageKey, select.value); } catch (e) { /* storage refused */ }
      const url = new URL(window.location.href);
      url.searchParams.set('lang', select.value);
      window.location.replace(url.toString());
    });
    label.appendChild(select);
    bar.appendChild(label);
  }

  function start() {
    addMenu();
    if (lang === 'en') return;
    document.title = translated(document.title) || document.title;
    translateNode(document.body);
    new MutationObserver(function (changes) {
      for (const change of changes) {
        if (change.type === 'characterData') translateNode(change.target);
        else if (change.type === 'attributes') translateNode(change.target);
        else for (const node of change.addedNodes) translateNode(node);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true,
                                attributeFilter: kAttributes });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
