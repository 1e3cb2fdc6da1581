<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name></name>
    <message id="AboutBox.kAboutBox">
        <source>About Box</source>
        <translation>À propos de </translation>
    </message>
    <message id="AboutBox.kDone">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="AboutBox.kHelp">
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message id="App.kEditClear">
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message id="App.kEditCopy">
        <source>&amp;Copy</source>
        <translation>Cop&amp;ier</translation>
    </message>
    <message id="App.kEditCut">
        <source>&amp;Cut</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message id="App.kEditPaste">
        <source>Paste</source>
        <translation>Co&amp;ller</translation>
    </message>
    <message id="App.kEditSelectAll">
        <source>Select All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message id="App.kEditUndo">
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message id="App.kErrorIcon">
        <source>Memory is too low to create the App icon</source>
        <translation>Mémoire insuffisante pour dessiner l&apos;icône de Vantelo</translation>
    </message>
    <message id="App.kFileQuit">
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message id="App.kFileQuitShortcut">
        <source>Cmd+Q</source>
        <translation>Cmd+Q</translation>
    </message>
    <message id="App.kHelp">
        <source>Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message id="App.kHelpAbout">
        <source>About …</source>
        <translation>À propos …</translation>
    </message>
    <message id="App.kPrefsErased">
        <source>Toutes les préférences ont été effacées.</source>
        <translation>Toutes les préférences ont été effacées.</translation>
    </message>
    <message id="BottomMainWin.kArtworkCredit">
        <source>Icônes : équipe Vantelo</source>
        <translation>Icônes : équipe Vantelo</translation>
    </message>
    <message id="BottomMainWin.kArtworkUrl">
        <source>vantelo.example</source>
        <translation>vantelo.example</translation>
    </message>
    <message id="ClipboardBCE.kHeadings">
        <source>Taux TVA : ,Monnaie : ,Date validité : ,Taux change : ,Valeur € : ,Valeur monnaie : ,TVA € : ,TVA monnaie : ,Total € : ,Total monnaie : </source>
        <translation>Taux TVA : ,Monnaie : ,Date validité : ,Taux change : ,Valeur € : ,Valeur monnaie : ,TVA € : ,TVA monnaie : ,Total € : ,Total monnaie : </translation>
    </message>
    <message id="DBTools.kDbFileMissing">
        <source>The database file is missing.</source>
        <translation>La base de données de Vantelo a disparu depuis la dernière utilisation : une nouvelle base est créée, sans les taux ni les préférences enregistrés.</translation>
    </message>
    <message id="DBTools.kDbNotCreated">
        <source>The database can&apos;t be created : </source>
        <translation>Impossible de créer la base de données de Vantelo : </translation>
    </message>
    <message id="DBTools.kDbNotOpened">
        <source>The database file could not be opened : </source>
        <translation>Impossible d&apos;ouvrir la base de données de Vantelo : </translation>
    </message>
    <message id="DBTools.kErrorTitle">
        <source>Erreur lors d&apos;accès à la base de données</source>
        <translation>Erreur lors d&apos;accès à la base de données</translation>
    </message>
    <message id="DBTools.kInsertionError">
        <source>Error when inserting a new record : </source>
        <translation>Erreur lors de l&apos;ajout d&apos;un enregistrement : </translation>
    </message>
    <message id="HelpWindow.kFileMissing">
        <source>The file %1 is missing</source>
        <translation>Le fichier d&apos;aide %1 est introuvable : réinstallez Vantelo pour le retrouver.</translation>
    </message>
    <message id="HelpWindow.kHelpWindow">
        <source>Help</source>
        <translation>Aide de </translation>
    </message>
    <message id="KestEasyPrefs.kPrefsDelete">
        <source>Error when deleting prefs item : </source>
        <translation>Erreur lors de l&apos;effacement d&apos;une préférence : </translation>
    </message>
    <message id="KestEasyPrefs.kPrefsRead">
        <source>Erreur lors de la lecture de la table des préférences : </source>
        <translation>Erreur lors de la lecture de la table des préférences : </translation>
    </message>
    <message id="MainToolbar.kClipBoard">
        <source>Copier &gt; p.papier</source>
        <translation>Copier &gt; p.papier</translation>
    </message>
    <message id="MainToolbar.kDownLoad">
        <source>Change BCE</source>
        <translation>Change BCE</translation>
    </message>
    <message id="MainToolbar.kHeadingsAndValues">
        <source>Intitulés+valeurs</source>
        <translation>Intitulés+valeurs</translation>
    </message>
    <message id="MainToolbar.kHelp">
        <source>Aide</source>
        <translation>Aide</translation>
    </message>
    <message id="MainToolbar.kPrefs">
        <source>Modifier taux de TVA</source>
        <translation>Modifier taux de TVA</translation>
    </message>
    <message id="MainToolbar.kValuesOnly">
        <source>Valeurs seules</source>
        <translation>Valeurs seules</translation>
    </message>
    <message id="MainWindow.kBCEDate">
        <source>Taux de change du : </source>
        <translation>Taux de change du : </translation>
    </message>
    <message id="MainWindow.kCreateViewError">
        <source>Erreur lors de la création d&apos;une table virtuelle :</source>
        <translation>Erreur lors de la création d&apos;une table virtuelle :</translation>
    </message>
    <message id="MainWindow.kDeleteError">
        <source>Erreur lors de l&apos;effacement des données de la table TauxBCE.</source>
        <translation>Erreur lors de l&apos;effacement des données de la table TauxBCE.</translation>
    </message>
    <message id="MainWindow.kFirstUseExplanation">
        <source>Il n&apos;y a pas de taux de change disponible, l&apos;utilitaire va s&apos;arrêter </source>
        <translation>Il n&apos;y a pas de taux de change disponible, l&apos;utilitaire va s&apos;arrêter </translation>
    </message>
    <message id="MainWindow.kFirstUseMessage">
        <source>Vous devez être connecté à Internet lors de la première utilisation</source>
        <translation>Vous devez être connecté à Internet lors de la première utilisation</translation>
    </message>
    <message id="MainWindow.kLayoutTitle">
        <source>Fenêtre principale</source>
        <translation>Fenêtre principale</translation>
    </message>
    <message id="MainWindow.kOK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="MainWindow.kOfflineExplanation">
        <source>Le taux de change utilisé sera celui de la dernière connexion</source>
        <translation>Le taux de change utilisé sera celui de la dernière connexion</translation>
    </message>
    <message id="MainWindow.kOfflineMessage">
        <source>Vous n&apos;êtes pas connecté à Internet</source>
        <translation>Vous n&apos;êtes pas connecté à Internet</translation>
    </message>
    <message id="MainWindow.kOfflineTitle">
        <source>Absence de connection à Internet</source>
        <translation>Absence de connection à Internet</translation>
    </message>
    <message id="MainWindow.kReloadExplanation">
        <source>Les taux de change BCE sont renouvelés du lundi au vendredi entre 14h30 et 15h30 heure locale</source>
        <translation>Les taux de change BCE sont renouvelés du lundi au vendredi entre 14h30 et 15h30 heure locale</translation>
    </message>
    <message id="MainWindow.kReloadMessage">
        <source>Dernier taux en date du : </source>
        <translation>Dernier taux en date du : </translation>
    </message>
    <message id="MainWindow.kReloadTitle">
        <source>Chargement du dernier taux de change BCE</source>
        <translation>Chargement du dernier taux de change BCE</translation>
    </message>
    <message id="MainWindow.kSortEcb">
        <source>Tri BCE</source>
        <translation>Tri BCE</translation>
    </message>
    <message id="MainWindow.kSortNames">
        <source>Tri Noms</source>
        <translation>Tri Noms</translation>
    </message>
    <message id="MainWindow.kSortTooltip">
        <source>Tri des monnaies dans l&apos;ordre BCE ou par nom complet</source>
        <translation>Tri des monnaies dans l&apos;ordre BCE ou par nom complet</translation>
    </message>
    <message id="MainWindow.kStop">
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message id="MainWindow.kTauxBceError">
        <source>Erreur lors de la lecture de la table des taux de change BCE</source>
        <translation>Erreur lors de la lecture de la table des taux de change BCE</translation>
    </message>
    <message id="MainWindow.kValeursEn">
        <source>Valeurs en : </source>
        <translation>Valeurs en : </translation>
    </message>
    <message id="MainWindow.k€Rate">
        <source>1 € = </source>
        <translation>1 € = </translation>
    </message>
    <message id="TVAPrefWindow.kAddButton">
        <source>Ajouter</source>
        <translation>Ajouter</translation>
    </message>
    <message id="TVAPrefWindow.kAddLabel">
        <source>Ajouter une valeur de TVA : </source>
        <translation>Ajouter une valeur de TVA : </translation>
    </message>
    <message id="TVAPrefWindow.kCancelButton">
        <source>Abandonner</source>
        <translation>Abandonner</translation>
    </message>
    <message id="TVAPrefWindow.kDeleteButton">
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message id="TVAPrefWindow.kDeleteMessage">
        <source>Voulez-vous vraiment supprimer le taux de TVA : </source>
        <translation>Voulez-vous vraiment supprimer le taux de TVA : </translation>
    </message>
    <message id="TVAPrefWindow.kEndButton">
        <source>Terminer</source>
        <translation>Terminer</translation>
    </message>
    <message id="TVAPrefWindow.kInfoDel">
        <source>Sélectionnez le taux de TVA à : </source>
        <translation>Sélectionnez le taux de TVA à : </translation>
    </message>
    <message id="TVAPrefWindow.kPercent">
        <source> % </source>
        <translation> % </translation>
    </message>
    <message id="TVAPrefWindow.kTitle">
        <source>Modification taux de TVA</source>
        <translation>Modification taux de TVA</translation>
    </message>
    <message id="App.kHelpFile">
        <source>AideBase.html</source>
        <translation>AideBase.html</translation>
    </message>
    <message id="MainMenuBar.kEditMenu">
        <source>Edition</source>
        <translation>É&amp;dition</translation>
    </message>
    <message id="MainMenuBar.kFichierMenu">
        <source>&amp;Fichier</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message id="MainMenuBar.kHelpItem">
        <source>Aide …</source>
        <translation>Aide …</translation>
    </message>
    <message id="MainWindow.kHT">
        <source>H.T.</source>
        <translation>H.T.</translation>
    </message>
    <message id="MainWindow.kTVA">
        <source>T.V.A</source>
        <translation>T.V.A</translation>
    </message>
    <message id="MainWindow.kTauxTVA">
        <source>Taux de TVA</source>
        <translation>Taux de TVA</translation>
    </message>
    <message id="MainWindow.kTotal">
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message id="MainWindow.kValeursEnEuros">
        <source>Valeurs en €</source>
        <translation>Valeurs en €</translation>
    </message>
    <message id="DBTools.kDbCheckFolder">
        <source>Vantelo n&apos;a pas pu créer le fichier %1. Vérifiez que vous pouvez écrire dans ce dossier, puis relancez Vantelo.</source>
        <translation>Vantelo n&apos;a pas pu créer le fichier %1. Vérifiez que vous pouvez écrire dans ce dossier, puis relancez Vantelo.</translation>
    </message>
    <message id="DBTools.kDbMoveAside">
        <source>Le fichier %1 est laissé tel quel. Mettez-le de côté (renommez-le ou déplacez-le), puis relancez Vantelo : il créera une nouvelle base.</source>
        <translation>Le fichier %1 est laissé tel quel. Mettez-le de côté (renommez-le ou déplacez-le), puis relancez Vantelo : il créera une nouvelle base.</translation>
    </message>
    <message id="App.kCopyright">
        <source>© 2024-2026 Les développeurs de Vantelo</source>
        <translation>© 2024-2026 Les développeurs de Vantelo</translation>
    </message>
    <message id="MainMenuBar.kCopyHeadingsItem">
        <source>Copier i&amp;ntitulés et valeurs</source>
        <translation>Copier i&amp;ntitulés et valeurs</translation>
    </message>
    <message id="MainMenuBar.kCopyValuesItem">
        <source>Copier les &amp;valeurs seules</source>
        <translation>Copier les &amp;valeurs seules</translation>
    </message>
    <message id="MainMenuBar.kReloadItem">
        <source>&amp;Recharger les taux BCE</source>
        <translation>&amp;Recharger les taux BCE</translation>
    </message>
    <message id="MainMenuBar.kVatRatesItem">
        <source>&amp;Modifier les taux de TVA…</source>
        <translation>&amp;Modifier les taux de TVA…</translation>
    </message>
    <message id="Accessible.kAmountBeforeTax">
        <source>Montant hors taxe en %1</source>
        <translation>Montant hors taxe en %1</translation>
    </message>
    <message id="Accessible.kAmountTotal">
        <source>Total toutes taxes comprises en %1</source>
        <translation>Total toutes taxes comprises en %1</translation>
    </message>
    <message id="Accessible.kAmountVat">
        <source>TVA en %1</source>
        <translation>TVA en %1</translation>
    </message>
    <message id="Accessible.kClipboardDescription">
        <source>Copie les montants, seuls (Ctrl+Maj+C) ou avec leurs intitulés (Ctrl+Alt+C)</source>
        <translation>Copie les montants, seuls (Ctrl+Maj+C) ou avec leurs intitulés (Ctrl+Alt+C)</translation>
    </message>
    <message id="Accessible.kCopiedHeadings">
        <source>Intitulés et valeurs copiés dans le presse-papiers</source>
        <translation>Intitulés et valeurs copiés dans le presse-papiers</translation>
    </message>
    <message id="Accessible.kCopiedValues">
        <source>Valeurs copiées dans le presse-papiers</source>
        <translation>Valeurs copiées dans le presse-papiers</translation>
    </message>
    <message id="Accessible.kCurrencyMenu">
        <source>Devise</source>
        <translation>Devise</translation>
    </message>
    <message id="Accessible.kCurrencyMenuDescription">
        <source>Devise des montants de droite, convertis au taux de change BCE</source>
        <translation>Devise des montants de droite, convertis au taux de change BCE</translation>
    </message>
    <message id="Accessible.kEuros">
        <source>euros</source>
        <translation>euros</translation>
    </message>
    <message id="Accessible.kHelpDescription">
        <source>Ouvre l&apos;aide (F1)</source>
        <translation>Ouvre l&apos;aide (F1)</translation>
    </message>
    <message id="Accessible.kRateDay">
        <source>, du %1</source>
        <translation>, du %1</translation>
    </message>
    <message id="Accessible.kRateLabel">
        <source>Taux de change : </source>
        <translation>Taux de change : </translation>
    </message>
    <message id="Accessible.kRatesUpdated">
        <source>Taux de change mis à jour. %1</source>
        <translation>Taux de change mis à jour. %1</translation>
    </message>
    <message id="Accessible.kRefreshFailed">
        <source>Mise à jour des taux impossible. %1</source>
        <translation>Mise à jour des taux impossible. %1</translation>
    </message>
    <message id="Accessible.kReloadDescription">
        <source>Charge les derniers taux de change de la BCE (F5)</source>
        <translation>Charge les derniers taux de change de la BCE (F5)</translation>
    </message>
    <message id="Accessible.kSortDescription">
        <source>Trie la liste des devises dans l&apos;ordre BCE ou par nom</source>
        <translation>Trie la liste des devises dans l&apos;ordre BCE ou par nom</translation>
    </message>
    <message id="Accessible.kStale">
        <source>, pas à jour</source>
        <translation>, pas à jour</translation>
    </message>
    <message id="Accessible.kVatEntry">
        <source>Nouveau taux de TVA en pour cent</source>
        <translation>Nouveau taux de TVA en pour cent</translation>
    </message>
    <message id="Accessible.kVatMenu">
        <source>Taux de TVA</source>
        <translation>Taux de TVA</translation>
    </message>
    <message id="Accessible.kVatMenuDescription">
        <source>Taux de TVA appliqué aux montants ; Ctrl+T pour modifier la liste</source>
        <translation>Taux de TVA appliqué aux montants ; Ctrl+T pour modifier la liste</translation>
    </message>
    <message id="Accessible.kVatRatesDescription">
        <source>Ajoute ou retire des taux de TVA (Ctrl+T)</source>
        <translation>Ajoute ou retire des taux de TVA (Ctrl+T)</translation>
    </message>
</context>
</TS>
