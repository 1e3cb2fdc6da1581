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
    <message id="DBTools.kJournalUnusable">
        <source>Le journal des conversions de la base de données %1 ne peut être ni lu ni complété : %2. La calculatrice et les taux de change fonctionnent normalement ; le fichier est laissé tel quel.</source>
        <translation>Le journal des conversions de la base de données %1 ne peut être ni lu ni complété : %2. La calculatrice et les taux de change fonctionnent normalement ; le fichier est laissé tel quel.</translation>
    </message>
    <message id="HelpWindow.kFileMissing">
        <source>The file %1 is missing</source>
        <translation>Le fichier d&apos;aide %1 est introuvable : réinstallez Vantelo pour le retrouver.</translation>
    </message>
    <message id="HelpWindow.kHelpWindow">
        <source>Help</source>
        <translation>Aide de </translation>
    </message>
    <message id="JournalExport.kNotRead">
        <source>le journal n&apos;a pas pu être lu</source>
        <translation>le journal n&apos;a pas pu être lu</translation>
    </message>
    <message id="JournalCommands.kDatabaseRefused">
        <source>la base de données a refusé l'écriture</source>
        <translation>la base de données a refusé l'écriture</translation>
    </message>
    <message id="JournalCommands.kDetail">
        <source>Détail : %1</source>
        <translation>Détail : %1</translation>
    </message>
    <message id="JournalCommands.kJournalUnusable">
        <source>le journal des conversions ne peut être ni lu ni complété, car %1</source>
        <translation>le journal des conversions ne peut être ni lu ni complété, car %1</translation>
    </message>
    <message id="JournalCommands.kNotExported">
        <source>Le journal n'a pas été exporté</source>
        <translation>Le journal n'a pas été exporté</translation>
    </message>
    <message id="JournalCommands.kReopenDamaged">
        <source>Cette ligne du journal est endommagée : ce qu'elle contient n'est pas une conversion que Vantelo sait relire. Elle ne peut pas être rouverte ; elle reste dans le journal et dans ses exports telle qu'elle est enregistrée.</source>
        <translation>Cette ligne du journal est endommagée : ce qu'elle contient n'est pas une conversion que Vantelo sait relire. Elle ne peut pas être rouverte ; elle reste dans le journal et dans ses exports telle qu'elle est enregistrée.</translation>
    </message>
    <message id="JournalCommands.kStillWorks">
        <source>La calculatrice et les taux de change fonctionnent normalement.</source>
        <translation>La calculatrice et les taux de change fonctionnent normalement.</translation>
    </message>
    <message id="JournalCsv.kDamaged">
        <source>ligne endommagée</source>
        <translation>ligne endommagée</translation>
    </message>
    <message id="JournalModel.kDamaged">
        <source>ligne endommagée</source>
        <translation>ligne endommagée</translation>
    </message>
    <message id="JournalModel.kDamagedTip">
        <source>Ligne endommagée : ce qu'elle contient n'est pas une conversion que Vantelo sait relire. Ses textes sont montrés tels qu'ils sont enregistrés ; elle ne peut pas être rouverte.</source>
        <translation>Ligne endommagée : ce qu'elle contient n'est pas une conversion que Vantelo sait relire. Ses textes sont montrés tels qu'ils sont enregistrés ; elle ne peut pas être rouverte.</translation>
    </message>
    <message id="JournalWindow.kNotShown">
        <source>Le journal des conversions n'a pas été ouvert</source>
        <translation>Le journal des conversions n'a pas été ouvert</translation>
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
    <message id="RecordDialog.kLimitReached">
        <source>La référence est limitée à %1 caractères : la suite de ce qui a été collé ou tapé n'a pas été prise.</source>
        <translation>La référence est limitée à %1 caractères : la suite de ce qui a été collé ou tapé n'a pas été prise.</translation>
    </message>
    <message id="Schema.kJournalColumnsMissing">
        <source>il manque à la table ConversionJournal les colonnes %1</source>
        <translation>il manque à la table ConversionJournal les colonnes %1</translation>
    </message>
    <message id="Schema.kJournalColumnsNumeric">
        <source>les colonnes %1 de la table ConversionJournal ont un type numérique, qui ne garde pas les textes tels quels</source>
        <translation>les colonnes %1 de la table ConversionJournal ont un type numérique, qui ne garde pas les textes tels quels</translation>
    </message>
    <message id="Schema.kJournalColumnsUnknown">
        <source>la table ConversionJournal a des colonnes inconnues de cette version qui exigent une valeur (%1)</source>
        <translation>la table ConversionJournal a des colonnes inconnues de cette version qui exigent une valeur (%1)</translation>
    </message>
    <message id="Schema.kJournalMissing">
        <source>la table ConversionJournal est absente de la base de données</source>
        <translation>la table ConversionJournal est absente de la base de données</translation>
    </message>
    <message id="Schema.kJournalUnreadable">
        <source>la description de la table ConversionJournal ne peut pas être lue</source>
        <translation>la description de la table ConversionJournal ne peut pas être lue</translation>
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
    <message id="App.kNoProjectAddress">
        <source>Pas encore de site web pour Vantelo</source>
        <translation>Pas encore de site web pour Vantelo</translation>
    </message>
    <message id="CommandLine.kDatabaseFile">
        <source>les taux de change et les préférences ; garder Maj enfoncée en quittant efface les préférences</source>
        <translation>les taux de change et les préférences ; garder Maj enfoncée en quittant efface les préférences</translation>
    </message>
    <message id="CommandLine.kDescription">
        <source>Vantelo calcule les montants de TVA et les convertit entre l&apos;euro et une monnaie étrangère aux taux de référence quotidiens de la Banque centrale européenne. Sans option, il ouvre sa fenêtre de calcul.</source>
        <translation>Vantelo calcule les montants de TVA et les convertit entre l&apos;euro et une monnaie étrangère aux taux de référence quotidiens de la Banque centrale européenne. Sans option, il ouvre sa fenêtre de calcul.</translation>
    </message>
    <message id="CommandLine.kFiles">
        <source>Fichiers :</source>
        <translation>Fichiers :</translation>
    </message>
    <message id="CommandLine.kHelpAddress">
        <source>Aide : %1</source>
        <translation>Aide : %1</translation>
    </message>
    <message id="CommandLine.kHelpOption">
        <source>affiche cette aide et quitte</source>
        <translation>affiche cette aide et quitte</translation>
    </message>
    <message id="CommandLine.kLicence">
        <source>Licence GPLv3+ : GNU GPL version 3 ou ultérieure
&lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.
Ceci est un logiciel libre : vous pouvez le modifier et le redistribuer.
Il n&apos;y a AUCUNE GARANTIE, dans les limites permises par la loi.</source>
        <translation>Licence GPLv3+ : GNU GPL version 3 ou ultérieure
&lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.
Ceci est un logiciel libre : vous pouvez le modifier et le redistribuer.
Il n&apos;y a AUCUNE GARANTIE, dans les limites permises par la loi.</translation>
    </message>
    <message id="CommandLine.kOptionValue">
        <source>vantelo : l&apos;option « %1 » ne prend pas de valeur</source>
        <translation>vantelo : l&apos;option « %1 » ne prend pas de valeur</translation>
    </message>
    <message id="CommandLine.kOptions">
        <source>Options :</source>
        <translation>Options :</translation>
    </message>
    <message id="CommandLine.kSummary">
        <source>Calculatrice de TVA aux taux de change de la Banque centrale européenne.</source>
        <translation>Calculatrice de TVA aux taux de change de la Banque centrale européenne.</translation>
    </message>
    <message id="CommandLine.kTryHelp">
        <source>Pour en savoir plus : « vantelo --help ».</source>
        <translation>Pour en savoir plus : « vantelo --help ».</translation>
    </message>
    <message id="CommandLine.kUnexpectedArgument">
        <source>vantelo : argument inattendu « %1 »</source>
        <translation>vantelo : argument inattendu « %1 »</translation>
    </message>
    <message id="CommandLine.kUnknownOption">
        <source>vantelo : option inconnue « %1 »</source>
        <translation>vantelo : option inconnue « %1 »</translation>
    </message>
    <message id="CommandLine.kUsage">
        <source>Usage : vantelo [OPTION]</source>
        <translation>Usage : vantelo [OPTION]</translation>
    </message>
    <message id="CommandLine.kVersionOption">
        <source>affiche la version et quitte</source>
        <translation>affiche la version et quitte</translation>
    </message>
    <message id="CurrencyMenu.kCurrencyGone">
        <source>La devise %1 n&apos;est plus publiée par la BCE.</source>
        <translation>La devise %1 n&apos;est plus publiée par la BCE.</translation>
    </message>
    <message id="CurrencyMenu.kNoCurrency">
        <source>Aucun taux de change n&apos;est encore disponible : les montants en devise seront calculés après la première connexion à Internet.</source>
        <translation>Aucun taux de change n&apos;est encore disponible : les montants en devise seront calculés après la première connexion à Internet.</translation>
    </message>
    <message id="DBTools.kNoCurrencyNames">
        <source>La liste des noms de devises est absente ou vide, la base de données n&apos;est pas créée : %1</source>
        <translation>La liste des noms de devises est absente ou vide, la base de données n&apos;est pas créée : %1</translation>
    </message>
    <message id="DBTools.kReadOnlyNotice">
        <source>La base de données %1 est en lecture seule : les taux enregistrés sont affichés, mais rien ne sera enregistré pendant cette session (ni les nouveaux taux, ni vos choix).</source>
        <translation>La base de données %1 est en lecture seule : les taux enregistrés sont affichés, mais rien ne sera enregistré pendant cette session (ni les nouveaux taux, ni vos choix).</translation>
    </message>
    <message id="RateRefresh.kBadCode">
        <source>le fichier de la BCE contient un code de devise invalide : « %1 »</source>
        <translation>le fichier de la BCE contient un code de devise invalide : « %1 »</translation>
    </message>
    <message id="RateRefresh.kBadRate">
        <source>le fichier de la BCE donne pour %1 un taux invraisemblable : « %2 »</source>
        <translation>le fichier de la BCE donne pour %1 un taux invraisemblable : « %2 »</translation>
    </message>
    <message id="RateRefresh.kCertificate">
        <source>le certificat du serveur de la BCE a été refusé</source>
        <translation>le certificat du serveur de la BCE a été refusé</translation>
    </message>
    <message id="RateRefresh.kDatabaseFailure">
        <source>erreur de la base de données</source>
        <translation>erreur de la base de données</translation>
    </message>
    <message id="RateRefresh.kFailureLine">
        <source>Mise à jour impossible : %1 — taux du %2 conservés</source>
        <translation>Mise à jour impossible : %1 — taux du %2 conservés</translation>
    </message>
    <message id="RateRefresh.kFailureNoRates">
        <source>Mise à jour impossible : %1 — aucun taux enregistré</source>
        <translation>Mise à jour impossible : %1 — aucun taux enregistré</translation>
    </message>
    <message id="RateRefresh.kFutureDate">
        <source>le fichier de la BCE est daté du %1, dans le futur</source>
        <translation>le fichier de la BCE est daté du %1, dans le futur</translation>
    </message>
    <message id="RateRefresh.kHttpStatus">
        <source>le serveur de la BCE a répondu par l&apos;erreur HTTP %1</source>
        <translation>le serveur de la BCE a répondu par l&apos;erreur HTTP %1</translation>
    </message>
    <message id="RateRefresh.kInterrupted">
        <source>le téléchargement a été interrompu</source>
        <translation>le téléchargement a été interrompu</translation>
    </message>
    <message id="RateRefresh.kNoDate">
        <source>le fichier de la BCE ne porte pas de date lisible</source>
        <translation>le fichier de la BCE ne porte pas de date lisible</translation>
    </message>
    <message id="RateRefresh.kNoNetwork">
        <source>pas de connexion à Internet</source>
        <translation>pas de connexion à Internet</translation>
    </message>
    <message id="RateRefresh.kNoRates">
        <source>Aucun taux de change disponible : les montants en devise seront calculés après la première connexion à Internet</source>
        <translation>Aucun taux de change disponible : les montants en devise seront calculés après la première connexion à Internet</translation>
    </message>
    <message id="RateRefresh.kNotAnAddress">
        <source>l&apos;adresse des taux n&apos;est pas une adresse web</source>
        <translation>l&apos;adresse des taux n&apos;est pas une adresse web</translation>
    </message>
    <message id="RateRefresh.kNotDailyFeed">
        <source>la réponse n&apos;est pas le fichier quotidien des taux de la BCE</source>
        <translation>la réponse n&apos;est pas le fichier quotidien des taux de la BCE</translation>
    </message>
    <message id="RateRefresh.kReadOnly">
        <source>la base de données est en lecture seule</source>
        <translation>la base de données est en lecture seule</translation>
    </message>
    <message id="RateRefresh.kShippedExplanation">
        <source>Les taux de change utilisés sont ceux livrés avec Vantelo, du %1 ; ils seront mis à jour dès le retour de la connexion.</source>
        <translation>Les taux de change utilisés sont ceux livrés avec Vantelo, du %1 ; ils seront mis à jour dès le retour de la connexion.</translation>
    </message>
    <message id="RateRefresh.kShippedStatus">
        <source>Pas de connexion à Internet : taux livrés avec Vantelo, du %1, mis à jour dès le retour de la connexion</source>
        <translation>Pas de connexion à Internet : taux livrés avec Vantelo, du %1, mis à jour dès le retour de la connexion</translation>
    </message>
    <message id="RateRefresh.kTimedOut">
        <source>la BCE n&apos;a pas répondu dans les %1 s</source>
        <translation>la BCE n&apos;a pas répondu dans les %1 s</translation>
    </message>
    <message id="RateRefresh.kTooLarge">
        <source>la réponse de la BCE est trop volumineuse</source>
        <translation>la réponse de la BCE est trop volumineuse</translation>
    </message>
    <message id="RateRefresh.kUnknownDate">
        <source>date inconnue</source>
        <translation>date inconnue</translation>
    </message>
    <message id="RateRefresh.kUnnamed">
        <source>aucune devise du fichier de la BCE n&apos;a de nom dans Vantelo</source>
        <translation>aucune devise du fichier de la BCE n&apos;a de nom dans Vantelo</translation>
    </message>
    <message id="RateRefresh.kUnreachable">
        <source>le serveur de la BCE est injoignable</source>
        <translation>le serveur de la BCE est injoignable</translation>
    </message>
    <message id="RateRefresh.kUpdating">
        <source>Mise à jour des taux…</source>
        <translation>Mise à jour des taux…</translation>
    </message>
    <message id="DatedRates.kDownloading">
        <source>Téléchargement de l&apos;historique des taux BCE… %1</source>
        <translation>Téléchargement de l&apos;historique des taux BCE… %1</translation>
    </message>
    <message id="DatedRates.kStoring">
        <source>Enregistrement de l&apos;historique des taux BCE…</source>
        <translation>Enregistrement de l&apos;historique des taux BCE…</translation>
    </message>
    <message id="RateHistory.kUnpublishableDay">
        <source>l&apos;historique de la BCE donne des taux au %1, que la BCE n&apos;a pas pu publier</source>
        <translation>l&apos;historique de la BCE donne des taux au %1, que la BCE n&apos;a pas pu publier</translation>
    </message>
    <message id="RateHistory.kTooManyCurrencies">
        <source>l&apos;historique de la BCE donne plus de %1 devises le %2</source>
        <translation>l&apos;historique de la BCE donne plus de %1 devises le %2</translation>
    </message>
    <message id="RateHistory.kConflict">
        <source>l&apos;historique de la BCE donne pour le %1 d&apos;autres taux que ceux déjà enregistrés</source>
        <translation>l&apos;historique de la BCE donne pour le %1 d&apos;autres taux que ceux déjà enregistrés</translation>
    </message>
    <message id="RateHistory.kUnnamedDay">
        <source>l&apos;historique de la BCE ne donne le %1 aucune devise qui ait un nom dans Vantelo</source>
        <translation>l&apos;historique de la BCE ne donne le %1 aucune devise qui ait un nom dans Vantelo</translation>
    </message>
    <message id="DatedRates.kNotHeld">
        <source>Les taux BCE du %1 ne figurent pas dans les historiques que le serveur de la BCE a envoyés : ils ne sont pas utilisés.</source>
        <translation>Les taux BCE du %1 ne figurent pas dans les historiques que le serveur de la BCE a envoyés : ils ne sont pas utilisés.</translation>
    </message>
    <message id="DatedRates.kCancelled">
        <source>Téléchargement de l&apos;historique annulé.</source>
        <translation>Téléchargement de l&apos;historique annulé.</translation>
    </message>
    <message id="DatedRates.kNotKeptReadOnly">
        <source>Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : la base de données est en lecture seule. Ils servent jusqu&apos;à la fermeture de Vantelo.</source>
        <translation>Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : la base de données est en lecture seule. Ils servent jusqu&apos;à la fermeture de Vantelo.</translation>
    </message>
    <message id="DatedRates.kNotKeptDiskFull">
        <source>Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : le disque est plein. Ils servent jusqu&apos;à la fermeture de Vantelo.</source>
        <translation>Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : le disque est plein. Ils servent jusqu&apos;à la fermeture de Vantelo.</translation>
    </message>
    <message id="MainWindow.kCancelHistory">
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message id="DatedRates.kFuture">
        <source>Le %1 est dans le futur : la BCE n&apos;a pas encore publié ses taux.</source>
        <translation>Le %1 est dans le futur : la BCE n&apos;a pas encore publié ses taux.</translation>
    </message>
    <message id="DatedRates.kNotDownloaded">
        <source>Les taux BCE du %1 n&apos;ont pas pu être téléchargés : %2.</source>
        <translation>Les taux BCE du %1 n&apos;ont pas pu être téléchargés : %2.</translation>
    </message>
    <message id="DatedRates.kNotStoredOffline">
        <source>Les taux BCE du %1 ne sont pas enregistrés et vous n&apos;êtes pas connecté à Internet pour les télécharger.</source>
        <translation>Les taux BCE du %1 ne sont pas enregistrés et vous n&apos;êtes pas connecté à Internet pour les télécharger.</translation>
    </message>
    <message id="DatedRates.kTooEarly">
        <source>Les taux de change de la BCE commencent le 04/01/1999 : le %1 est antérieur.</source>
        <translation>Les taux de change de la BCE commencent le 04/01/1999 : le %1 est antérieur.</translation>
    </message>
    <message id="MainWindow.kDatedRates">
        <source>taux BCE du %1 pour le %2</source>
        <translation>taux BCE du %1 pour le %2</translation>
    </message>
    <message id="MainWindow.kLatestRates">
        <source>dernier taux</source>
        <translation>dernier taux</translation>
    </message>
    <message id="MainWindow.kLatestRatesTip">
        <source>Revenir au dernier taux publié par la BCE</source>
        <translation>Revenir au dernier taux publié par la BCE</translation>
    </message>
    <message id="MainWindow.kRateDate">
        <source>&amp;Taux du :</source>
        <translation>&amp;Taux du :</translation>
    </message>
    <message id="RateHistory.kBadCode">
        <source>l&apos;historique de la BCE contient un code de devise invalide : « %1 »</source>
        <translation>l&apos;historique de la BCE contient un code de devise invalide : « %1 »</translation>
    </message>
    <message id="RateHistory.kBadDay">
        <source>l&apos;historique de la BCE contient une date invalide : « %1 »</source>
        <translation>l&apos;historique de la BCE contient une date invalide : « %1 »</translation>
    </message>
    <message id="RateHistory.kBadRate">
        <source>l&apos;historique de la BCE donne pour %1 le %2 un taux invraisemblable : « %3 »</source>
        <translation>l&apos;historique de la BCE donne pour %1 le %2 un taux invraisemblable : « %3 »</translation>
    </message>
    <message id="RateHistory.kIncomplete">
        <source>l&apos;historique de la BCE est incomplet</source>
        <translation>l&apos;historique de la BCE est incomplet</translation>
    </message>
    <message id="RateHistory.kNotHistoryFeed">
        <source>la réponse n&apos;est pas un historique des taux de la BCE</source>
        <translation>la réponse n&apos;est pas un historique des taux de la BCE</translation>
    </message>
    <message id="RateHistory.kStoreError">
        <source>Erreur lors de l&apos;enregistrement de l&apos;historique des taux BCE : </source>
        <translation>Erreur lors de l&apos;enregistrement de l&apos;historique des taux BCE : </translation>
    </message>
    <message id="RateHistory.kTwiceDay">
        <source>l&apos;historique de la BCE donne deux fois le %1</source>
        <translation>l&apos;historique de la BCE donne deux fois le %1</translation>
    </message>
    <message id="RateRefresh.kNoNetworkModule">
        <source>le module réseau de Vantelo est introuvable : réinstallez le programme</source>
        <translation>le module réseau de Vantelo est introuvable : réinstallez le programme</translation>
    </message>
    <message id="CalendarDateEdit.kChooseMonth">
        <source>Cliquez pour choisir le mois</source>
        <translation>Cliquez pour choisir le mois</translation>
    </message>
    <message id="CalendarDateEdit.kChooseYear">
        <source>Cliquez pour choisir l&apos;année</source>
        <translation>Cliquez pour choisir l&apos;année</translation>
    </message>
    <message id="CalendarDateEdit.kOpenCalendar">
        <source>Ouvrir le calendrier (Alt+Bas ou F4)</source>
        <translation>Ouvrir le calendrier (Alt+Bas ou F4)</translation>
    </message>
    <message id="CurrencyMenu.kCurrencyMissing">
        <source>La BCE ne publiait pas la devise %1 le %2 : %3 est affichée à sa place.</source>
        <translation>La BCE ne publiait pas la devise %1 le %2 : %3 est affichée à sa place.</translation>
    </message>
    <message id="DateText.kNotADate">
        <source>« %1 » n&apos;est pas une date. Tapez le jour, le mois et l&apos;année, par exemple %2, ou videz le champ pour le dernier taux.</source>
        <translation>« %1 » n&apos;est pas une date. Tapez le jour, le mois et l&apos;année, par exemple %2, ou videz le champ pour le dernier taux.</translation>
    </message>
    <message id="JournalCsv.kAsked">
        <source>Date demandée</source>
        <translation>Date demandée</translation>
    </message>
    <message id="JournalCsv.kCurrencyCode">
        <source>Code devise</source>
        <translation>Code devise</translation>
    </message>
    <message id="JournalCsv.kCurrencyName">
        <source>Devise</source>
        <translation>Devise</translation>
    </message>
    <message id="JournalCsv.kCurrencyNet">
        <source>HT en devise</source>
        <translation>HT en devise</translation>
    </message>
    <message id="JournalCsv.kCurrencyTotal">
        <source>TTC en devise</source>
        <translation>TTC en devise</translation>
    </message>
    <message id="JournalCsv.kCurrencyVat">
        <source>TVA en devise</source>
        <translation>TVA en devise</translation>
    </message>
    <message id="JournalCsv.kDayRule">
        <source>Règle du jour appliquée</source>
        <translation>Règle du jour appliquée</translation>
    </message>
    <message id="JournalCsv.kDigest">
        <source>Empreinte SHA-256 de la publication</source>
        <translation>Empreinte SHA-256 de la publication</translation>
    </message>
    <message id="JournalCsv.kEuroNet">
        <source>HT en euros</source>
        <translation>HT en euros</translation>
    </message>
    <message id="JournalCsv.kEuroTotal">
        <source>TTC en euros</source>
        <translation>TTC en euros</translation>
    </message>
    <message id="JournalCsv.kEuroVat">
        <source>TVA en euros</source>
        <translation>TVA en euros</translation>
    </message>
    <message id="JournalCsv.kLatestRates">
        <source>dernier taux</source>
        <translation>dernier taux</translation>
    </message>
    <message id="JournalCsv.kNo">
        <source>non</source>
        <translation>non</translation>
    </message>
    <message id="JournalCsv.kPublished">
        <source>Publication BCE du</source>
        <translation>Publication BCE du</translation>
    </message>
    <message id="JournalCsv.kRate">
        <source>Taux BCE (devise pour 1 EUR)</source>
        <translation>Taux BCE (devise pour 1 EUR)</translation>
    </message>
    <message id="JournalCsv.kRecordedAt">
        <source>Enregistrée le</source>
        <translation>Enregistrée le</translation>
    </message>
    <message id="JournalCsv.kReference">
        <source>Référence</source>
        <translation>Référence</translation>
    </message>
    <message id="JournalCsv.kTypedField">
        <source>Champ saisi</source>
        <translation>Champ saisi</translation>
    </message>
    <message id="JournalCsv.kTypedText">
        <source>Texte saisi</source>
        <translation>Texte saisi</translation>
    </message>
    <message id="JournalCsv.kVatRate">
        <source>Taux de TVA (%)</source>
        <translation>Taux de TVA (%)</translation>
    </message>
    <message id="JournalCsv.kYes">
        <source>oui</source>
        <translation>oui</translation>
    </message>
    <message id="Justificatif.kAmounts">
        <source>Montants</source>
        <translation>Montants</translation>
    </message>
    <message id="Justificatif.kAsked">
        <source>Date demandée :</source>
        <translation>Date demandée :</translation>
    </message>
    <message id="Justificatif.kBasis">
        <source>La TVA d&apos;une facture établie en devise est indiquée en euros (directive 2006/112/CE, art. 230 ; CGI, art. 289, IV), convertie au dernier taux publié par la Banque centrale européenne le jour où la taxe devient exigible, ou au dernier jour de publication qui le précède (directive 2006/112/CE, art. 91, paragraphe 2 ; CGI, art. 266, 1 bis).</source>
        <translation>La TVA d&apos;une facture établie en devise est indiquée en euros (directive 2006/112/CE, art. 230 ; CGI, art. 289, IV), convertie au dernier taux publié par la Banque centrale européenne le jour où la taxe devient exigible, ou au dernier jour de publication qui le précède (directive 2006/112/CE, art. 91, paragraphe 2 ; CGI, art. 266, 1 bis).</translation>
    </message>
    <message id="Justificatif.kBasisHeading">
        <source>Base légale et calcul</source>
        <translation>Base légale et calcul</translation>
    </message>
    <message id="Justificatif.kCannotCreate">
        <source>Le justificatif ne peut pas être créé dans « %1 » : %2. Choisissez un autre dossier.</source>
        <translation>Le justificatif ne peut pas être créé dans « %1 » : %2. Choisissez un autre dossier.</translation>
    </message>
    <message id="Justificatif.kCannotWrite">
        <source>Le justificatif n&apos;a pas pu être écrit dans « %1 » : %2. Aucun fichier n&apos;a été laissé à moitié écrit.</source>
        <translation>Le justificatif n&apos;a pas pu être écrit dans « %1 » : %2. Aucun fichier n&apos;a été laissé à moitié écrit.</translation>
    </message>
    <message id="Justificatif.kDigest">
        <source>Empreinte SHA-256 de la publication :</source>
        <translation>Empreinte SHA-256 de la publication :</translation>
    </message>
    <message id="Justificatif.kDigestHow">
        <source>L&apos;empreinte est calculée sur la forme texte canonique des taux de cette publication, que chacun peut reconstituer à partir des fichiers de la BCE : l&apos;aide du programme la décrit.</source>
        <translation>L&apos;empreinte est calculée sur la forme texte canonique des taux de cette publication, que chacun peut reconstituer à partir des fichiers de la BCE : l&apos;aide du programme la décrit.</translation>
    </message>
    <message id="Justificatif.kEuros">
        <source>Euros (EUR)</source>
        <translation>Euros (EUR)</translation>
    </message>
    <message id="Justificatif.kLatestRates">
        <source>aucune (dernier taux)</source>
        <translation>aucune (dernier taux)</translation>
    </message>
    <message id="Justificatif.kMadeBy">
        <source>Établi par Vantelo %1.</source>
        <translation>Établi par Vantelo %1.</translation>
    </message>
    <message id="Justificatif.kMethod">
        <source>Calcul : arithmétique exacte sur les nombres décimaux saisis et publiés, sans arrondi intermédiaire ; chaque montant est arrondi une seule fois au centime, la moitié s&apos;éloignant de zéro.</source>
        <translation>Calcul : arithmétique exacte sur les nombres décimaux saisis et publiés, sans arrondi intermédiaire ; chaque montant est arrondi une seule fois au centime, la moitié s&apos;éloignant de zéro.</translation>
    </message>
    <message id="Justificatif.kNet">
        <source>Hors taxe</source>
        <translation>Hors taxe</translation>
    </message>
    <message id="Justificatif.kNoReference">
        <source>aucune</source>
        <translation>aucune</translation>
    </message>
    <message id="Justificatif.kNotMade">
        <source>Le justificatif n&apos;a pas pu être composé.</source>
        <translation>Le justificatif n&apos;a pas pu être composé.</translation>
    </message>
    <message id="Justificatif.kPublished">
        <source>Publication BCE :</source>
        <translation>Publication BCE :</translation>
    </message>
    <message id="Justificatif.kRate">
        <source>Taux appliqué :</source>
        <translation>Taux appliqué :</translation>
    </message>
    <message id="Justificatif.kRateHeading">
        <source>Taux de change</source>
        <translation>Taux de change</translation>
    </message>
    <message id="Justificatif.kRecorded">
        <source>Conversion enregistrée le :</source>
        <translation>Conversion enregistrée le :</translation>
    </message>
    <message id="Justificatif.kRecordedAt">
        <source>%1 à %2 (UTC%3)</source>
        <translation>%1 à %2 (UTC%3)</translation>
    </message>
    <message id="Justificatif.kReference">
        <source>Référence :</source>
        <translation>Référence :</translation>
    </message>
    <message id="Justificatif.kRule">
        <source>Règle appliquée :</source>
        <translation>Règle appliquée :</translation>
    </message>
    <message id="Justificatif.kRuleAsked">
        <source>taux publié le %1, dernier taux publié au %2</source>
        <translation>taux publié le %1, dernier taux publié au %2</translation>
    </message>
    <message id="Justificatif.kRuleLatest">
        <source>taux publié le %1, dernier taux publié par la BCE</source>
        <translation>taux publié le %1, dernier taux publié par la BCE</translation>
    </message>
    <message id="Justificatif.kSource">
        <source>Source :</source>
        <translation>Source :</translation>
    </message>
    <message id="Justificatif.kSourceValue">
        <source>taux de change de référence de la Banque centrale européenne, %1</source>
        <translation>taux de change de référence de la Banque centrale européenne, %1</translation>
    </message>
    <message id="Justificatif.kTitle">
        <source>Justificatif de conversion</source>
        <translation>Justificatif de conversion</translation>
    </message>
    <message id="Justificatif.kTotal">
        <source>Toutes taxes comprises</source>
        <translation>Toutes taxes comprises</translation>
    </message>
    <message id="Justificatif.kTyped">
        <source>Montant saisi :</source>
        <translation>Montant saisi :</translation>
    </message>
    <message id="Justificatif.kTypedCurrencyNet">
        <source>montant hors taxe en devise</source>
        <translation>montant hors taxe en devise</translation>
    </message>
    <message id="Justificatif.kTypedCurrencyTotal">
        <source>montant toutes taxes comprises en devise</source>
        <translation>montant toutes taxes comprises en devise</translation>
    </message>
    <message id="Justificatif.kTypedCurrencyVat">
        <source>TVA en devise</source>
        <translation>TVA en devise</translation>
    </message>
    <message id="Justificatif.kTypedEuroNet">
        <source>montant hors taxe en euros</source>
        <translation>montant hors taxe en euros</translation>
    </message>
    <message id="Justificatif.kTypedEuroTotal">
        <source>montant toutes taxes comprises en euros</source>
        <translation>montant toutes taxes comprises en euros</translation>
    </message>
    <message id="Justificatif.kTypedEuroVat">
        <source>TVA en euros</source>
        <translation>TVA en euros</translation>
    </message>
    <message id="Justificatif.kTypedValue">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="Justificatif.kVat">
        <source>TVA à %1</source>
        <translation>TVA à %1</translation>
    </message>
    <message id="Justificatif.kVatRate">
        <source>Taux de TVA :</source>
        <translation>Taux de TVA :</translation>
    </message>
    <message id="JournalCommands.kCancelButton">
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message id="JournalCommands.kConfirmDelete">
        <source>Supprimer du journal la conversion enregistrée le %1 (%2) ?</source>
        <translation>Supprimer du journal la conversion enregistrée le %1 (%2) ?</translation>
    </message>
    <message id="JournalCommands.kDeleteButton">
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message id="JournalCommands.kDiskFull">
        <source>le disque est plein</source>
        <translation>le disque est plein</translation>
    </message>
    <message id="JournalCommands.kEarlierKept">
        <source>Les conversions déjà enregistrées sont conservées.</source>
        <translation>Les conversions déjà enregistrées sont conservées.</translation>
    </message>
    <message id="JournalCommands.kExportFileName">
        <source>journal-conversions-%1.csv</source>
        <translation>journal-conversions-%1.csv</translation>
    </message>
    <message id="JournalCommands.kExportFilter">
        <source>Fichiers CSV (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message id="JournalCommands.kExportTitle">
        <source>Exporter le journal</source>
        <translation>Exporter le journal</translation>
    </message>
    <message id="JournalCommands.kJustificatifFailed">
        <source>La conversion est enregistrée dans le journal, mais le justificatif n&apos;a pas été écrit : %1</source>
        <translation>La conversion est enregistrée dans le journal, mais le justificatif n&apos;a pas été écrit : %1</translation>
    </message>
    <message id="JournalCommands.kJustificatifFilter">
        <source>Documents PDF (*.pdf)</source>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
    <message id="JournalCommands.kJustificatifTitle">
        <source>Enregistrer le justificatif</source>
        <translation>Enregistrer le justificatif</translation>
    </message>
    <message id="JournalCommands.kNotDeleted">
        <source>La conversion n&apos;a pas été supprimée</source>
        <translation>La conversion n&apos;a pas été supprimée</translation>
    </message>
    <message id="JournalCommands.kNotRecorded">
        <source>La conversion n&apos;a pas été enregistrée</source>
        <translation>La conversion n&apos;a pas été enregistrée</translation>
    </message>
    <message id="JournalCommands.kNotWritten">
        <source>Le fichier %1 n&apos;a pas pu être écrit : %2</source>
        <translation>Le fichier %1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message id="JournalCommands.kReadOnly">
        <source>la base de données est en lecture seule</source>
        <translation>la base de données est en lecture seule</translation>
    </message>
    <message id="JournalCommands.kReopenCurrencyMissing">
        <source>La devise %1 de cette conversion n&apos;est pas dans les taux BCE du %2 : elle ne peut pas être rouverte.</source>
        <translation>La devise %1 de cette conversion n&apos;est pas dans les taux BCE du %2 : elle ne peut pas être rouverte.</translation>
    </message>
    <message id="JournalCommands.kReopenFigure">
        <source>%1 : enregistré %2, calculé %3</source>
        <translation>%1 : enregistré %2, calculé %3</translation>
    </message>
    <message id="JournalCommands.kReopenLatestMoved">
        <source>Cette conversion a été faite au dernier taux, celui du %1 ; elle est rouverte aux taux de ce jour-là.</source>
        <translation>Cette conversion a été faite au dernier taux, celui du %1 ; elle est rouverte aux taux de ce jour-là.</translation>
    </message>
    <message id="JournalCommands.kReopenMismatch">
        <source>Les montants calculés à nouveau diffèrent de ceux enregistrés :
%1</source>
        <translation>Les montants calculés à nouveau diffèrent de ceux enregistrés :
%1</translation>
    </message>
    <message id="JournalCommands.kReopenVatMissing">
        <source>Le taux de TVA de %1 de cette conversion n&apos;est plus dans le menu des taux de TVA : ajoutez-le (Édition &gt; Modifier les taux de TVA…) pour la rouvrir.</source>
        <translation>Le taux de TVA de %1 de cette conversion n&apos;est plus dans le menu des taux de TVA : ajoutez-le (Édition &gt; Modifier les taux de TVA…) pour la rouvrir.</translation>
    </message>
    <message id="JournalModel.kCurrency">
        <source>Devise</source>
        <translation>Devise</translation>
    </message>
    <message id="JournalModel.kInCurrency">
        <source>devise</source>
        <translation>devise</translation>
    </message>
    <message id="JournalModel.kPublished">
        <source>Publication BCE</source>
        <translation>Publication BCE</translation>
    </message>
    <message id="JournalModel.kRate">
        <source>Taux (1 EUR =)</source>
        <translation>Taux (1 EUR =)</translation>
    </message>
    <message id="JournalModel.kRecordedAt">
        <source>Enregistré le</source>
        <translation>Enregistré le</translation>
    </message>
    <message id="JournalModel.kReference">
        <source>Référence</source>
        <translation>Référence</translation>
    </message>
    <message id="JournalRecording.kEmptyField">
        <source>Rien n&apos;a été enregistré : un montant est vide. Tapez un montant pour que les six soient calculés.</source>
        <translation>Rien n&apos;a été enregistré : un montant est vide. Tapez un montant pour que les six soient calculés.</translation>
    </message>
    <message id="JournalRecording.kFiguresStale">
        <source>Rien n&apos;a été enregistré : les montants affichés n&apos;ont pas été calculés avec les taux choisis. Tapez le montant à nouveau.</source>
        <translation>Rien n&apos;a été enregistré : les montants affichés n&apos;ont pas été calculés avec les taux choisis. Tapez le montant à nouveau.</translation>
    </message>
    <message id="JournalRecording.kNet">
        <source>HT</source>
        <translation>HT</translation>
    </message>
    <message id="JournalRecording.kNoRate">
        <source>Rien n&apos;a été enregistré : aucun taux de change ne s&apos;applique. Choisissez une devise que la BCE publie à la date des taux.</source>
        <translation>Rien n&apos;a été enregistré : aucun taux de change ne s&apos;applique. Choisissez une devise que la BCE publie à la date des taux.</translation>
    </message>
    <message id="JournalRecording.kNoVatRate">
        <source>Rien n&apos;a été enregistré : aucun taux de TVA n&apos;est choisi.</source>
        <translation>Rien n&apos;a été enregistré : aucun taux de TVA n&apos;est choisi.</translation>
    </message>
    <message id="JournalRecording.kSummaryAsked">
        <source>Date demandée : %1, taux BCE du %1</source>
        <translation>Date demandée : %1, taux BCE du %1</translation>
    </message>
    <message id="JournalRecording.kSummaryLatest">
        <source>Dernier taux : BCE du %1</source>
        <translation>Dernier taux : BCE du %1</translation>
    </message>
    <message id="JournalRecording.kSummaryMoved">
        <source>Date demandée : %1, taux BCE publié le %2</source>
        <translation>Date demandée : %1, taux BCE publié le %2</translation>
    </message>
    <message id="JournalRecording.kSummaryRate">
        <source>1 EUR = %1 %2 (%3)</source>
        <translation>1 EUR = %1 %2 (%3)</translation>
    </message>
    <message id="JournalRecording.kSummaryTyped">
        <source> (tapé)</source>
        <translation> (tapé)</translation>
    </message>
    <message id="JournalRecording.kSummaryVat">
        <source>TVA : %1</source>
        <translation>TVA : %1</translation>
    </message>
    <message id="JournalRecording.kTotal">
        <source>TTC</source>
        <translation>TTC</translation>
    </message>
    <message id="JournalRecording.kVat">
        <source>TVA</source>
        <translation>TVA</translation>
    </message>
    <message id="JournalWindow.kDelete">
        <source>&amp;Supprimer…</source>
        <translation>&amp;Supprimer…</translation>
    </message>
    <message id="JournalWindow.kEntries">
        <source>%1 conversions</source>
        <translation>%1 conversions</translation>
    </message>
    <message id="JournalWindow.kExport">
        <source>&amp;Exporter en CSV…</source>
        <translation>&amp;Exporter en CSV…</translation>
    </message>
    <message id="JournalWindow.kFrom">
        <source>&amp;Du</source>
        <translation>&amp;Du</translation>
    </message>
    <message id="JournalWindow.kOneEntry">
        <source>1 conversion</source>
        <translation>1 conversion</translation>
    </message>
    <message id="JournalWindow.kReopen">
        <source>R&amp;ouvrir</source>
        <translation>R&amp;ouvrir</translation>
    </message>
    <message id="JournalWindow.kSearch">
        <source>&amp;Rechercher :</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message id="JournalWindow.kSearchHint">
        <source>référence, devise ou montant</source>
        <translation>référence, devise ou montant</translation>
    </message>
    <message id="JournalWindow.kTitle">
        <source>Journal des conversions</source>
        <translation>Journal des conversions</translation>
    </message>
    <message id="JournalWindow.kTo">
        <source>&amp;au</source>
        <translation>&amp;au</translation>
    </message>
    <message id="MainMenuBar.kJournalItem">
        <source>&amp;Journal des conversions</source>
        <translation>&amp;Journal des conversions</translation>
    </message>
    <message id="MainMenuBar.kJustificatifItem">
        <source>Justificatif &amp;PDF…</source>
        <translation>Justificatif &amp;PDF…</translation>
    </message>
    <message id="MainMenuBar.kRecordItem">
        <source>&amp;Enregistrer la conversion…</source>
        <translation>&amp;Enregistrer la conversion…</translation>
    </message>
    <message id="RecordDialog.kRecord">
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="RecordDialog.kReference">
        <source>&amp;Référence (facultative) :</source>
        <translation>&amp;Référence (facultative) :</translation>
    </message>
    <message id="RecordDialog.kTitle">
        <source>Enregistrer la conversion</source>
        <translation>Enregistrer la conversion</translation>
    </message>
    <message id="MainMenuBar.kRateChartItem">
        <source>&amp;Historique du taux…</source>
        <translation>&amp;Historique du taux…</translation>
    </message>
    <message id="MainToolbar.kRateChart">
        <source>Historique</source>
        <translation>Historique</translation>
    </message>
    <message id="RateChartModel.kHeading">
        <source>%1 (%2) pour 1 €</source>
        <translation>%1 (%2) pour 1 €</translation>
    </message>
    <message id="RateChartModel.kMissing">
        <source>Les taux BCE de %1 jours de publication entre le %2 et le %3 ne sont pas enregistrés : le graphique montre ceux qui le sont.</source>
        <translation>Les taux BCE de %1 jours de publication entre le %2 et le %3 ne sont pas enregistrés : le graphique montre ceux qui le sont.</translation>
    </message>
    <message id="RateChartModel.kNoCurrency">
        <source>Aucune devise n&apos;est choisie.</source>
        <translation>Aucune devise n&apos;est choisie.</translation>
    </message>
    <message id="RateChartOpener.kNoModule">
        <source>L&apos;historique du taux ne peut pas être affiché : le module des graphiques de Vantelo est introuvable.</source>
        <translation>L&apos;historique du taux ne peut pas être affiché : le module des graphiques de Vantelo est introuvable.</translation>
    </message>
    <message id="RateChartOpener.kTitle">
        <source>Historique du taux</source>
        <translation>Historique du taux</translation>
    </message>
    <message id="RateChartWindow.kAxisDate">
        <source>dd/MM/yy</source>
        <translation>dd/MM/yy</translation>
    </message>
    <message id="RateChartWindow.kCopyImage">
        <source>&amp;Copier l&apos;image</source>
        <translation>&amp;Copier l&apos;image</translation>
    </message>
    <message id="RateChartWindow.kDateColumn">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="RateChartWindow.kRateColumn">
        <source>Taux pour 1 €</source>
        <translation>Taux pour 1 €</translation>
    </message>
    <message id="RateChartWindow.kSpan">
        <source>&amp;Période :</source>
        <translation>&amp;Période :</translation>
    </message>
    <message id="RateChartWindow.kTable">
        <source>&amp;Tableau</source>
        <translation>&amp;Tableau</translation>
    </message>
    <message id="RateSeries.kDay">
        <source>%1 : %2 %3 pour 1 €</source>
        <translation>%1 : %2 %3 pour 1 €</translation>
    </message>
    <message id="RateSeries.kEverything">
        <source>depuis 1999</source>
        <translation>depuis 1999</translation>
    </message>
    <message id="RateSeries.kFiveYears">
        <source>5 ans</source>
        <translation>5 ans</translation>
    </message>
    <message id="RateSeries.kHighest">
        <source>Plus haut : %1 le %2</source>
        <translation>Plus haut : %1 le %2</translation>
    </message>
    <message id="RateSeries.kLatest">
        <source>Dernier : %1 le %2</source>
        <translation>Dernier : %1 le %2</translation>
    </message>
    <message id="RateSeries.kLowest">
        <source>Plus bas : %1 le %2</source>
        <translation>Plus bas : %1 le %2</translation>
    </message>
    <message id="RateSeries.kMonth">
        <source>1 mois</source>
        <translation>1 mois</translation>
    </message>
    <message id="RateSeries.kNoDay">
        <source>aucun taux publié sur cette période</source>
        <translation>aucun taux publié sur cette période</translation>
    </message>
    <message id="RateSeries.kQuarter">
        <source>3 mois</source>
        <translation>3 mois</translation>
    </message>
    <message id="RateSeries.kSummary">
        <source>%1 (%2) pour 1 €, %3, du %4 au %5</source>
        <translation>%1 (%2) pour 1 €, %3, du %4 au %5</translation>
    </message>
    <message id="RateSeries.kYear">
        <source>1 an</source>
        <translation>1 an</translation>
    </message>
    <message id="RateChartOpener.kButtonDescription">
        <source>Montre l&apos;historique du taux de la devise choisie (Ctrl+H)</source>
        <translation>Montre l&apos;historique du taux de la devise choisie (Ctrl+H)</translation>
    </message>
    <message id="Justificatif.kCodedCharacters">
        <source>Les caractères de la référence écrits [U+…] (émojis) y sont donnés par leur code Unicode ; le titre du document les garde tels quels.</source>
        <translation>Les caractères de la référence écrits [U+…] (émojis) y sont donnés par leur code Unicode ; le titre du document les garde tels quels.</translation>
    </message>
    <message id="WholeFile.kDiskFull">
        <source>le disque est plein</source>
        <translation>le disque est plein</translation>
    </message>
    <message id="WholeFile.kFolderMissing">
        <source>le dossier « %1 » n&apos;existe pas</source>
        <translation>le dossier « %1 » n&apos;existe pas</translation>
    </message>
    <message id="WholeFile.kIsFolder">
        <source>« %1 » est un dossier</source>
        <translation>« %1 » est un dossier</translation>
    </message>
    <message id="WholeFile.kNoPermission">
        <source>vous n&apos;avez pas le droit d&apos;écrire dans ce dossier ou ce fichier</source>
        <translation>vous n&apos;avez pas le droit d&apos;écrire dans ce dossier ou ce fichier</translation>
    </message>
    <message id="WholeFile.kOtherError">
        <source>erreur du système (%1)</source>
        <translation>erreur du système (%1)</translation>
    </message>
    <message id="WholeFile.kReadOnlyDisk">
        <source>le disque est en lecture seule</source>
        <translation>le disque est en lecture seule</translation>
    </message>
    <message id="DBTools.kOpenInAnotherSession">
        <source>Vantelo est déjà ouvert sur cette base de données dans une autre session. Fermez-le dans cette session, puis relancez Vantelo.</source>
        <translation>Vantelo est déjà ouvert sur cette base de données dans une autre session. Fermez-le dans cette session, puis relancez Vantelo.</translation>
    </message>
</context>
</TS>
