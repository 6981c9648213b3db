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
    'faultblock screen': { de: 'faultblock-Bildschirm', fr: 'écran de faultblock', es: 'pantalla de faultblock' },
    'faultblock: a block diagram of a fault; the program\u2019s keys work here': {
      de: 'faultblock: ein Blockbild einer Verwerfung; die Tasten des Programms wirken hier',
      fr: 'faultblock : un bloc-diagramme d\u2019une faille ; les touches du programme agissent ici',
      es: 'faultblock: un bloque diagrama de una falla; las teclas del programa funcionan aquí' },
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
    'setting the dip: flatter / steeper; moving: up / down the fault plane': {
      de: 'beim Einfallen: flacher / steiler; beim Bewegen: die Verwerfungsfläche hinauf / hinab',
      fr: 'au réglage du pendage : plus faible / plus fort ; au déplacement : monter / descendre le plan de faille',
      es: 'al ajustar el buzamiento: menor / mayor; al mover: subir / bajar por el plano de falla' },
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
    'Click the picture if the keys do not reach it.': {
      de: 'Klicken Sie auf das Bild, wenn die Tasten es nicht erreichen.',
      fr: 'Cliquez sur l\u2019image si les touches ne l\u2019atteignent pas.',
      es: 'Haga clic en la imagen si las teclas no le llegan.' },
    'Help pages': { de: 'Hilfeseiten', fr: 'Pages d\u2019aide', es: 'Páginas de ayuda' },
    'About faultblock': { de: 'Über faultblock', fr: 'À propos de faultblock', es: 'Acerca de faultblock' },
    'Back to the program': { de: 'Zurück zum Programm', fr: 'Retour au programme', es: 'Volver al programa' },
    'Licence': { de: 'Lizenz', fr: 'Licence', es: 'Licencia' },
    'faultblock is free software under the MIT licence:': {
      de: 'faultblock ist freie Software unter der MIT-Lizenz:', fr: 'faultblock est un logiciel libre sous licence MIT :',
      es: 'faultblock es software libre bajo la licencia MIT:' },
    'This page runs the program compiled to WebAssembly; it needs no installation and sends nothing over the network.': {
      de: 'Diese Seite führt das nach WebAssembly übersetzte Programm aus; es braucht keine Installation und sendet nichts über das Netz.',
      fr: 'Cette page exécute le programme compilé en WebAssembly ; il ne demande aucune installation et n\u2019envoie rien sur le réseau.',
      es: 'Esta página ejecuta el programa compilado a WebAssembly; no necesita instalación y no envía nada por la red.' },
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
    return null;
  }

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

  // The language menu, at the end of the page's tool bar (or its bar).
  function addMenu() {
    const bar = document.getElementById('tools') || document.getElementById('bar');
    if (!bar || document.getElementById('lang')) return;
    const label = document.createElement('label');
    label.className = 'switch';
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
