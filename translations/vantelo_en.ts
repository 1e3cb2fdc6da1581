<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="AboutBox.kAboutBox">
        <source>About Box</source>
        <translation>About </translation>
    </message>
    <message id="AboutBox.kDone">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="AboutBox.kHelp">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="App.kEditClear">
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message id="App.kEditCopy">
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message id="App.kEditCut">
        <source>&amp;Cut</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message id="App.kEditPaste">
        <source>Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message id="App.kEditSelectAll">
        <source>Select All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message id="App.kEditUndo">
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message id="App.kErrorIcon">
        <source>Memory is too low to create the App icon</source>
        <translation>Not enough memory to draw the Vantelo icon</translation>
    </message>
    <message id="App.kFileQuit">
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message id="App.kFileQuitShortcut">
        <source>Cmd+Q</source>
        <translation>Cmd+Q</translation>
    </message>
    <message id="App.kHelp">
        <source>Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="App.kHelpAbout">
        <source>About …</source>
        <translation>About …</translation>
    </message>
    <message id="App.kPrefsErased">
        <source>Toutes les préférences ont été effacées.</source>
        <translation>All preferences have been erased.</translation>
    </message>
    <message id="BottomMainWin.kArtworkCredit">
        <source>Icônes : équipe Vantelo</source>
        <translation>Icons: the Vantelo team</translation>
    </message>
    <message id="ClipboardBCE.kHeadings">
        <source>Taux TVA : ,Monnaie : ,Date validité : ,Taux change : ,Valeur € : ,Valeur monnaie : ,TVA € : ,TVA monnaie : ,Total € : ,Total monnaie : </source>
        <translation>VAT rate: ,Currency: ,Valid on: ,Exchange rate: ,€ value: ,Currency value: ,€ VAT: ,Currency VAT: ,€ total: ,Currency total: </translation>
    </message>
    <message id="DBTools.kDbFileMissing">
        <source>The database file is missing.</source>
        <translation>Vantelo&apos;s database has disappeared since it was last used: a new one is created, without the stored rates and preferences.</translation>
    </message>
    <message id="DBTools.kDbNotCreated">
        <source>The database can&apos;t be created : </source>
        <translation>Vantelo&apos;s database cannot be created: </translation>
    </message>
    <message id="DBTools.kDbNotOpened">
        <source>The database file could not be opened : </source>
        <translation>Vantelo&apos;s database cannot be opened: </translation>
    </message>
    <message id="DBTools.kErrorTitle">
        <source>Erreur lors d&apos;accès à la base de données</source>
        <translation>Database error</translation>
    </message>
    <message id="DBTools.kInsertionError">
        <source>Error when inserting a new record : </source>
        <translation>Error when adding a record: </translation>
    </message>
    <message id="DBTools.kJournalUnusable">
        <source>Le journal des conversions de la base de données %1 ne peut être ni lu ni complété : %2. La calculatrice et les taux de change fonctionnent normalement ; le fichier est laissé tel quel.</source>
        <translation>The journal of conversions of the database %1 can be neither read nor added to: %2. The calculator and the exchange rates work normally; the file is left as it is.</translation>
    </message>
    <message id="HelpWindow.kFileMissing">
        <source>The file %1 is missing</source>
        <translation>The help file %1 is missing: reinstall Vantelo to get it back.</translation>
    </message>
    <message id="HelpWindow.kHelpWindow">
        <source>Help</source>
        <translation>Help for </translation>
    </message>
    <message id="JournalExport.kNotRead">
        <source>le journal n&apos;a pas pu être lu</source>
        <translation>the journal could not be read</translation>
    </message>
    <message id="JournalCommands.kDatabaseRefused">
        <source>la base de données a refusé l'écriture</source>
        <translation>the database refused the write</translation>
    </message>
    <message id="JournalCommands.kDetail">
        <source>Détail : %1</source>
        <translation>Detail: %1</translation>
    </message>
    <message id="JournalCommands.kJournalUnusable">
        <source>le journal des conversions ne peut être ni lu ni complété, car %1</source>
        <translation>the journal of conversions can be neither read nor added to, because %1</translation>
    </message>
    <message id="JournalCommands.kNotExported">
        <source>Le journal n'a pas été exporté</source>
        <translation>The journal was not exported</translation>
    </message>
    <message id="JournalCommands.kReopenDamaged">
        <source>Cette ligne du journal est endommagée : ce qu'elle contient n'est pas une conversion que Vantelo sait relire. Elle ne peut pas être rouverte ; elle reste dans le journal et dans ses exports telle qu'elle est enregistrée.</source>
        <translation>This line of the journal is damaged: what it holds is not a conversion Vantelo can read. It cannot be reopened; it stays in the journal and in its exports as it is stored.</translation>
    </message>
    <message id="JournalCommands.kStillWorks">
        <source>La calculatrice et les taux de change fonctionnent normalement.</source>
        <translation>The calculator and the exchange rates work normally.</translation>
    </message>
    <message id="JournalCsv.kDamaged">
        <source>ligne endommagée</source>
        <translation>damaged line</translation>
    </message>
    <message id="JournalModel.kDamaged">
        <source>ligne endommagée</source>
        <translation>damaged line</translation>
    </message>
    <message id="JournalModel.kDamagedTip">
        <source>Ligne endommagée : ce qu'elle contient n'est pas une conversion que Vantelo sait relire. Ses textes sont montrés tels qu'ils sont enregistrés ; elle ne peut pas être rouverte.</source>
        <translation>Damaged line: what it holds is not a conversion Vantelo can read. Its texts are shown as they are stored; it cannot be reopened.</translation>
    </message>
    <message id="JournalWindow.kNotShown">
        <source>Le journal des conversions n'a pas été ouvert</source>
        <translation>The journal of conversions was not opened</translation>
    </message>
    <message id="KestEasyPrefs.kPrefsDelete">
        <source>Error when deleting prefs item : </source>
        <translation>Error when erasing a preference: </translation>
    </message>
    <message id="KestEasyPrefs.kPrefsRead">
        <source>Erreur lors de la lecture de la table des préférences : </source>
        <translation>Error when reading the preferences table: </translation>
    </message>
    <message id="MainToolbar.kClipBoard">
        <source>Copier &gt; p.papier</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message id="MainToolbar.kDownLoad">
        <source>Change BCE</source>
        <translation>ECB rates</translation>
    </message>
    <message id="MainToolbar.kHeadingsAndValues">
        <source>Intitulés+valeurs</source>
        <translation>Headings and values</translation>
    </message>
    <message id="MainToolbar.kHelp">
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message id="MainToolbar.kPrefs">
        <source>Modifier taux de TVA</source>
        <translation>Edit VAT rates</translation>
    </message>
    <message id="MainToolbar.kValuesOnly">
        <source>Valeurs seules</source>
        <translation>Values only</translation>
    </message>
    <message id="MainWindow.kBCEDate">
        <source>Taux de change du : </source>
        <translation>Exchange rates of: </translation>
    </message>
    <message id="MainWindow.kCreateViewError">
        <source>Erreur lors de la création d&apos;une table virtuelle :</source>
        <translation>Error when creating a view:</translation>
    </message>
    <message id="MainWindow.kDeleteError">
        <source>Erreur lors de l&apos;effacement des données de la table TauxBCE.</source>
        <translation>Error when erasing the data of the TauxBCE table.</translation>
    </message>
    <message id="MainWindow.kLayoutTitle">
        <source>Fenêtre principale</source>
        <translation>Main window</translation>
    </message>
    <message id="MainWindow.kOK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="MainWindow.kOfflineExplanation">
        <source>Le taux de change utilisé sera celui de la dernière connexion</source>
        <translation>The exchange rates of the last connection will be used</translation>
    </message>
    <message id="MainWindow.kOfflineMessage">
        <source>Vous n&apos;êtes pas connecté à Internet</source>
        <translation>You are not connected to the Internet</translation>
    </message>
    <message id="MainWindow.kOfflineTitle">
        <source>Absence de connection à Internet</source>
        <translation>No Internet connection</translation>
    </message>
    <message id="MainWindow.kReloadExplanation">
        <source>Les taux de change BCE sont renouvelés du lundi au vendredi entre 14h30 et 15h30 heure locale</source>
        <translation>The ECB renews its exchange rates Monday to Friday between 14:30 and 15:30 local time</translation>
    </message>
    <message id="MainWindow.kReloadMessage">
        <source>Dernier taux en date du : </source>
        <translation>Latest rates dated: </translation>
    </message>
    <message id="MainWindow.kReloadTitle">
        <source>Chargement du dernier taux de change BCE</source>
        <translation>Loading the latest ECB exchange rates</translation>
    </message>
    <message id="MainWindow.kSortEcb">
        <source>Tri BCE</source>
        <translation>ECB order</translation>
    </message>
    <message id="MainWindow.kSortNames">
        <source>Tri Noms</source>
        <translation>By name</translation>
    </message>
    <message id="MainWindow.kSortTooltip">
        <source>Tri des monnaies dans l&apos;ordre BCE ou par nom complet</source>
        <translation>Sort the currencies in the ECB order or by full name</translation>
    </message>
    <message id="MainWindow.kStop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="MainWindow.kTauxBceError">
        <source>Erreur lors de la lecture de la table des taux de change BCE</source>
        <translation>Error when reading the table of ECB exchange rates</translation>
    </message>
    <message id="MainWindow.kValeursEn">
        <source>Valeurs en : </source>
        <translation>Values in: </translation>
    </message>
    <message id="MainWindow.k€Rate">
        <source>1 € = </source>
        <translation>1 € = </translation>
    </message>
    <message id="RecordDialog.kLimitReached">
        <source>La référence est limitée à %1 caractères : la suite de ce qui a été collé ou tapé n'a pas été prise.</source>
        <translation>The reference is limited to %1 characters: the rest of what was pasted or typed was not taken.</translation>
    </message>
    <message id="Schema.kJournalColumnsMissing">
        <source>il manque à la table ConversionJournal les colonnes %1</source>
        <translation>the table ConversionJournal lacks the columns %1</translation>
    </message>
    <message id="Schema.kJournalColumnsNumeric">
        <source>les colonnes %1 de la table ConversionJournal ont un type numérique, qui ne garde pas les textes tels quels</source>
        <translation>the columns %1 of the table ConversionJournal have a numeric type, which does not keep texts as they are</translation>
    </message>
    <message id="Schema.kJournalColumnsUnknown">
        <source>la table ConversionJournal a des colonnes inconnues de cette version qui exigent une valeur (%1)</source>
        <translation>the table ConversionJournal has columns unknown to this version that demand a value (%1)</translation>
    </message>
    <message id="Schema.kJournalMissing">
        <source>la table ConversionJournal est absente de la base de données</source>
        <translation>the table ConversionJournal is missing from the database</translation>
    </message>
    <message id="Schema.kJournalUnreadable">
        <source>la description de la table ConversionJournal ne peut pas être lue</source>
        <translation>the description of the table ConversionJournal cannot be read</translation>
    </message>
    <message id="TVAPrefWindow.kAddButton">
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message id="TVAPrefWindow.kAddLabel">
        <source>Ajouter une valeur de TVA : </source>
        <translation>Add a VAT rate: </translation>
    </message>
    <message id="TVAPrefWindow.kCancelButton">
        <source>Abandonner</source>
        <translation>Cancel</translation>
    </message>
    <message id="TVAPrefWindow.kDeleteButton">
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message id="TVAPrefWindow.kDeleteMessage">
        <source>Voulez-vous vraiment supprimer le taux de TVA : </source>
        <translation>Do you really want to delete the VAT rate: </translation>
    </message>
    <message id="TVAPrefWindow.kEndButton">
        <source>Terminer</source>
        <translation>Done</translation>
    </message>
    <message id="TVAPrefWindow.kInfoDel">
        <source>Sélectionnez le taux de TVA à : </source>
        <translation>Select the VAT rate to: </translation>
    </message>
    <message id="TVAPrefWindow.kPercent">
        <source> % </source>
        <translation> % </translation>
    </message>
    <message id="TVAPrefWindow.kTitle">
        <source>Modification taux de TVA</source>
        <translation>Edit VAT rates</translation>
    </message>
    <message id="App.kHelpFile">
        <source>AideBase.html</source>
        <translation>AideBase_en.html</translation>
    </message>
    <message id="MainMenuBar.kEditMenu">
        <source>Edition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message id="MainMenuBar.kFichierMenu">
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message id="MainMenuBar.kHelpItem">
        <source>Aide …</source>
        <translation>Help …</translation>
    </message>
    <message id="MainWindow.kHT">
        <source>H.T.</source>
        <translation>Excl. VAT</translation>
    </message>
    <message id="MainWindow.kTVA">
        <source>T.V.A</source>
        <translation>VAT</translation>
    </message>
    <message id="MainWindow.kTauxTVA">
        <source>Taux de TVA</source>
        <translation>VAT rate</translation>
    </message>
    <message id="MainWindow.kTotal">
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message id="MainWindow.kValeursEnEuros">
        <source>Valeurs en €</source>
        <translation>Values in €</translation>
    </message>
    <message id="DBTools.kDbCheckFolder">
        <source>Vantelo n&apos;a pas pu créer le fichier %1. Vérifiez que vous pouvez écrire dans ce dossier, puis relancez Vantelo.</source>
        <translation>Vantelo could not create the file %1. Check that you can write in that folder, then start Vantelo again.</translation>
    </message>
    <message id="DBTools.kDbMoveAside">
        <source>Le fichier %1 est laissé tel quel. Mettez-le de côté (renommez-le ou déplacez-le), puis relancez Vantelo : il créera une nouvelle base.</source>
        <translation>The file %1 is left as it is. Move it aside (rename or move it), then start Vantelo again: it will make a new database.</translation>
    </message>
    <message id="App.kCopyright">
        <source>© 2024-2026 Les développeurs de Vantelo</source>
        <translation>© 2024-2026 The Vantelo developers</translation>
    </message>
    <message id="MainMenuBar.kCopyHeadingsItem">
        <source>Copier i&amp;ntitulés et valeurs</source>
        <translation>Copy with &amp;headings</translation>
    </message>
    <message id="MainMenuBar.kCopyValuesItem">
        <source>Copier les &amp;valeurs seules</source>
        <translation>Copy &amp;values only</translation>
    </message>
    <message id="MainMenuBar.kReloadItem">
        <source>&amp;Recharger les taux BCE</source>
        <translation>&amp;Reload ECB rates</translation>
    </message>
    <message id="MainMenuBar.kVatRatesItem">
        <source>&amp;Modifier les taux de TVA…</source>
        <translation>Edit VAT &amp;rates…</translation>
    </message>
    <message id="Accessible.kAmountBeforeTax">
        <source>Montant hors taxe en %1</source>
        <translation>Amount before tax in %1</translation>
    </message>
    <message id="Accessible.kAmountTotal">
        <source>Total toutes taxes comprises en %1</source>
        <translation>Total including tax in %1</translation>
    </message>
    <message id="Accessible.kAmountVat">
        <source>TVA en %1</source>
        <translation>VAT in %1</translation>
    </message>
    <message id="Accessible.kClipboardDescription">
        <source>Copie les montants, seuls (Ctrl+Maj+C) ou avec leurs intitulés (Ctrl+Alt+C)</source>
        <translation>Copies the amounts, alone (Ctrl+Shift+C) or with their headings (Ctrl+Alt+C)</translation>
    </message>
    <message id="Accessible.kCopiedHeadings">
        <source>Intitulés et valeurs copiés dans le presse-papiers</source>
        <translation>Headings and values copied to the clipboard</translation>
    </message>
    <message id="Accessible.kCopiedValues">
        <source>Valeurs copiées dans le presse-papiers</source>
        <translation>Values copied to the clipboard</translation>
    </message>
    <message id="Accessible.kCurrencyMenu">
        <source>Devise</source>
        <translation>Currency</translation>
    </message>
    <message id="Accessible.kCurrencyMenuDescription">
        <source>Devise des montants de droite, convertis au taux de change BCE</source>
        <translation>Currency of the amounts on the right, converted at the ECB exchange rate</translation>
    </message>
    <message id="Accessible.kEuros">
        <source>euros</source>
        <translation>euros</translation>
    </message>
    <message id="Accessible.kHelpDescription">
        <source>Ouvre l&apos;aide (F1)</source>
        <translation>Opens the help (F1)</translation>
    </message>
    <message id="Accessible.kRateDay">
        <source>, du %1</source>
        <translation>, of %1</translation>
    </message>
    <message id="Accessible.kRateLabel">
        <source>Taux de change : </source>
        <translation>Exchange rate: </translation>
    </message>
    <message id="Accessible.kRatesUpdated">
        <source>Taux de change mis à jour. %1</source>
        <translation>Exchange rates updated. %1</translation>
    </message>
    <message id="Accessible.kRefreshFailed">
        <source>Mise à jour des taux impossible. %1</source>
        <translation>The rates could not be updated. %1</translation>
    </message>
    <message id="Accessible.kReloadDescription">
        <source>Charge les derniers taux de change de la BCE (F5)</source>
        <translation>Loads the latest ECB exchange rates (F5)</translation>
    </message>
    <message id="Accessible.kSortDescription">
        <source>Trie la liste des devises dans l&apos;ordre BCE ou par nom</source>
        <translation>Sorts the list of currencies in ECB order or by name</translation>
    </message>
    <message id="Accessible.kStale">
        <source>, pas à jour</source>
        <translation>, not up to date</translation>
    </message>
    <message id="Accessible.kVatEntry">
        <source>Nouveau taux de TVA en pour cent</source>
        <translation>New VAT rate in percent</translation>
    </message>
    <message id="Accessible.kVatMenu">
        <source>Taux de TVA</source>
        <translation>VAT rate</translation>
    </message>
    <message id="Accessible.kVatMenuDescription">
        <source>Taux de TVA appliqué aux montants ; Ctrl+T pour modifier la liste</source>
        <translation>VAT rate applied to the amounts; Ctrl+T to change the list</translation>
    </message>
    <message id="Accessible.kVatRatesDescription">
        <source>Ajoute ou retire des taux de TVA (Ctrl+T)</source>
        <translation>Adds or removes VAT rates (Ctrl+T)</translation>
    </message>
    <message id="App.kNoProjectAddress">
        <source>Pas encore de site web pour Vantelo</source>
        <translation>No web site for Vantelo yet</translation>
    </message>
    <message id="CommandLine.kDatabaseFile">
        <source>les taux de change et les préférences ; garder Maj enfoncée en quittant efface les préférences</source>
        <translation>the exchange rates and the preferences; holding Shift while quitting erases the preferences</translation>
    </message>
    <message id="CommandLine.kDescription">
        <source>Vantelo calcule les montants de TVA et les convertit entre l&apos;euro et une monnaie étrangère aux taux de référence quotidiens de la Banque centrale européenne. Sans option, il ouvre sa fenêtre de calcul.</source>
        <translation>Vantelo works out VAT amounts and converts them between the euro and a foreign currency at the European Central Bank&apos;s daily reference rates. Without an option, it opens its calculator window.</translation>
    </message>
    <message id="CommandLine.kFiles">
        <source>Fichiers :</source>
        <translation>Files:</translation>
    </message>
    <message id="CommandLine.kHelpAddress">
        <source>Aide : %1</source>
        <translation>Help: %1</translation>
    </message>
    <message id="CommandLine.kHelpOption">
        <source>affiche cette aide et quitte</source>
        <translation>show this help and exit</translation>
    </message>
    <message id="CommandLine.kLicence">
        <source>Licence GPLv3+ : GNU GPL version 3 ou ultérieure
&lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.
Ceci est un logiciel libre : vous pouvez le modifier et le redistribuer.
Il n&apos;y a AUCUNE GARANTIE, dans les limites permises par la loi.</source>
        <translation>License GPLv3+: GNU GPL version 3 or later
&lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</translation>
    </message>
    <message id="CommandLine.kOptionValue">
        <source>vantelo : l&apos;option « %1 » ne prend pas de valeur</source>
        <translation>vantelo: the option &apos;%1&apos; takes no value</translation>
    </message>
    <message id="CommandLine.kOptions">
        <source>Options :</source>
        <translation>Options:</translation>
    </message>
    <message id="CommandLine.kSummary">
        <source>Calculatrice de TVA aux taux de change de la Banque centrale européenne.</source>
        <translation>VAT calculator at the European Central Bank&apos;s exchange rates.</translation>
    </message>
    <message id="CommandLine.kTryHelp">
        <source>Pour en savoir plus : « vantelo --help ».</source>
        <translation>Try &apos;vantelo --help&apos; for more information.</translation>
    </message>
    <message id="CommandLine.kUnexpectedArgument">
        <source>vantelo : argument inattendu « %1 »</source>
        <translation>vantelo: unexpected argument &apos;%1&apos;</translation>
    </message>
    <message id="CommandLine.kUnknownOption">
        <source>vantelo : option inconnue « %1 »</source>
        <translation>vantelo: unknown option &apos;%1&apos;</translation>
    </message>
    <message id="CommandLine.kUsage">
        <source>Usage : vantelo [OPTION]</source>
        <translation>Usage: vantelo [OPTION]</translation>
    </message>
    <message id="CommandLine.kVersionOption">
        <source>affiche la version et quitte</source>
        <translation>show the version and exit</translation>
    </message>
    <message id="CurrencyMenu.kCurrencyGone">
        <source>La devise %1 n&apos;est plus publiée par la BCE.</source>
        <translation>The currency %1 is no longer published by the ECB.</translation>
    </message>
    <message id="CurrencyMenu.kNoCurrency">
        <source>Aucun taux de change n&apos;est encore disponible : les montants en devise seront calculés après la première connexion à Internet.</source>
        <translation>No exchange rate is available yet: currency amounts will be computed after the first Internet connection.</translation>
    </message>
    <message id="DBTools.kNoCurrencyNames">
        <source>La liste des noms de devises est absente ou vide, la base de données n&apos;est pas créée : %1</source>
        <translation>The currency-name list is missing or empty; the database is not created: %1</translation>
    </message>
    <message id="DBTools.kReadOnlyNotice">
        <source>La base de données %1 est en lecture seule : les taux enregistrés sont affichés, mais rien ne sera enregistré pendant cette session (ni les nouveaux taux, ni vos choix).</source>
        <translation>The database %1 is read-only: the stored rates are shown, but nothing will be saved during this session (neither new rates nor your choices).</translation>
    </message>
    <message id="RateRefresh.kBadCode">
        <source>le fichier de la BCE contient un code de devise invalide : « %1 »</source>
        <translation>the ECB file holds an invalid currency code: “%1”</translation>
    </message>
    <message id="RateRefresh.kBadRate">
        <source>le fichier de la BCE donne pour %1 un taux invraisemblable : « %2 »</source>
        <translation>the ECB file gives an implausible rate for %1: “%2”</translation>
    </message>
    <message id="RateRefresh.kCertificate">
        <source>le certificat du serveur de la BCE a été refusé</source>
        <translation>the ECB server&apos;s certificate was refused</translation>
    </message>
    <message id="RateRefresh.kDatabaseFailure">
        <source>erreur de la base de données</source>
        <translation>database error</translation>
    </message>
    <message id="RateRefresh.kFailureLine">
        <source>Mise à jour impossible : %1 — taux du %2 conservés</source>
        <translation>Update failed: %1 — rates of %2 kept</translation>
    </message>
    <message id="RateRefresh.kFailureNoRates">
        <source>Mise à jour impossible : %1 — aucun taux enregistré</source>
        <translation>Update failed: %1 — no rates stored</translation>
    </message>
    <message id="RateRefresh.kFutureDate">
        <source>le fichier de la BCE est daté du %1, dans le futur</source>
        <translation>the ECB file is dated %1, in the future</translation>
    </message>
    <message id="RateRefresh.kHttpStatus">
        <source>le serveur de la BCE a répondu par l&apos;erreur HTTP %1</source>
        <translation>the ECB server answered with HTTP error %1</translation>
    </message>
    <message id="RateRefresh.kInterrupted">
        <source>le téléchargement a été interrompu</source>
        <translation>the download was interrupted</translation>
    </message>
    <message id="RateRefresh.kNoDate">
        <source>le fichier de la BCE ne porte pas de date lisible</source>
        <translation>the ECB file bears no readable date</translation>
    </message>
    <message id="RateRefresh.kNoNetwork">
        <source>pas de connexion à Internet</source>
        <translation>no Internet connection</translation>
    </message>
    <message id="RateRefresh.kNoRates">
        <source>Aucun taux de change disponible : les montants en devise seront calculés après la première connexion à Internet</source>
        <translation>No exchange rate available: currency amounts will be computed after the first Internet connection</translation>
    </message>
    <message id="RateRefresh.kNotAnAddress">
        <source>l&apos;adresse des taux n&apos;est pas une adresse web</source>
        <translation>the rates address is not a web address</translation>
    </message>
    <message id="RateRefresh.kNotDailyFeed">
        <source>la réponse n&apos;est pas le fichier quotidien des taux de la BCE</source>
        <translation>the answer is not the ECB&apos;s daily rates file</translation>
    </message>
    <message id="RateRefresh.kReadOnly">
        <source>la base de données est en lecture seule</source>
        <translation>the database is read-only</translation>
    </message>
    <message id="RateRefresh.kShippedExplanation">
        <source>Les taux de change utilisés sont ceux livrés avec Vantelo, du %1 ; ils seront mis à jour dès le retour de la connexion.</source>
        <translation>The exchange rates in use are those shipped with Vantelo, of %1; they will be updated as soon as the connection is back.</translation>
    </message>
    <message id="RateRefresh.kShippedStatus">
        <source>Pas de connexion à Internet : taux livrés avec Vantelo, du %1, mis à jour dès le retour de la connexion</source>
        <translation>No Internet connection: rates shipped with Vantelo, of %1, updated once the connection is back</translation>
    </message>
    <message id="RateRefresh.kTimedOut">
        <source>la BCE n&apos;a pas répondu dans les %1 s</source>
        <translation>the ECB did not answer within %1 s</translation>
    </message>
    <message id="RateRefresh.kTooLarge">
        <source>la réponse de la BCE est trop volumineuse</source>
        <translation>the ECB&apos;s answer is too large</translation>
    </message>
    <message id="RateRefresh.kUnknownDate">
        <source>date inconnue</source>
        <translation>unknown date</translation>
    </message>
    <message id="RateRefresh.kUnnamed">
        <source>aucune devise du fichier de la BCE n&apos;a de nom dans Vantelo</source>
        <translation>no currency of the ECB file has a name in Vantelo</translation>
    </message>
    <message id="RateRefresh.kUnreachable">
        <source>le serveur de la BCE est injoignable</source>
        <translation>the ECB server cannot be reached</translation>
    </message>
    <message id="RateRefresh.kUpdating">
        <source>Mise à jour des taux…</source>
        <translation>Updating the rates…</translation>
    </message>
    <message id="DatedRates.kDownloading">
        <source>Téléchargement de l&apos;historique des taux BCE… %1</source>
        <translation>Downloading the history of the ECB rates… %1</translation>
    </message>
    <message id="DatedRates.kStoring">
        <source>Enregistrement de l&apos;historique des taux BCE…</source>
        <translation>Storing the history of the ECB rates…</translation>
    </message>
    <message id="RateHistory.kUnpublishableDay">
        <source>l&apos;historique de la BCE donne des taux au %1, que la BCE n&apos;a pas pu publier</source>
        <translation>the ECB history gives rates on %1, which the ECB cannot have published</translation>
    </message>
    <message id="RateHistory.kTooManyCurrencies">
        <source>l&apos;historique de la BCE donne plus de %1 devises le %2</source>
        <translation>the ECB history gives more than %1 currencies on %2</translation>
    </message>
    <message id="RateHistory.kConflict">
        <source>l&apos;historique de la BCE donne pour le %1 d&apos;autres taux que ceux déjà enregistrés</source>
        <translation>the ECB history gives other rates for %1 than those already stored</translation>
    </message>
    <message id="RateHistory.kUnnamedDay">
        <source>l&apos;historique de la BCE ne donne le %1 aucune devise qui ait un nom dans Vantelo</source>
        <translation>the ECB history gives no currency on %1 that has a name in Vantelo</translation>
    </message>
    <message id="DatedRates.kNotHeld">
        <source>Les taux BCE du %1 ne figurent pas dans les historiques que le serveur de la BCE a envoyés : ils ne sont pas utilisés.</source>
        <translation>The ECB rates of %1 are not in the histories the ECB server sent: they are not used.</translation>
    </message>
    <message id="DatedRates.kCancelled">
        <source>Téléchargement de l&apos;historique annulé.</source>
        <translation>Download of the history cancelled.</translation>
    </message>
    <message id="DatedRates.kNotKeptReadOnly">
        <source>Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : la base de données est en lecture seule. Ils servent jusqu&apos;à la fermeture de Vantelo.</source>
        <translation>The ECB rates were downloaded but cannot be stored: the database is read-only. They serve until Vantelo is closed.</translation>
    </message>
    <message id="DatedRates.kNotKeptDiskFull">
        <source>Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : le disque est plein. Ils servent jusqu&apos;à la fermeture de Vantelo.</source>
        <translation>The ECB rates were downloaded but cannot be stored: the disk is full. They serve until Vantelo is closed.</translation>
    </message>
    <message id="MainWindow.kCancelHistory">
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message id="DatedRates.kFuture">
        <source>Le %1 est dans le futur : la BCE n&apos;a pas encore publié ses taux.</source>
        <translation>%1 is in the future: the ECB has not published its rates yet.</translation>
    </message>
    <message id="DatedRates.kNotDownloaded">
        <source>Les taux BCE du %1 n&apos;ont pas pu être téléchargés : %2.</source>
        <translation>The ECB rates of %1 could not be downloaded: %2.</translation>
    </message>
    <message id="DatedRates.kNotStoredOffline">
        <source>Les taux BCE du %1 ne sont pas enregistrés et vous n&apos;êtes pas connecté à Internet pour les télécharger.</source>
        <translation>The ECB rates of %1 are not stored and you are not connected to the Internet to download them.</translation>
    </message>
    <message id="DatedRates.kTooEarly">
        <source>Les taux de change de la BCE commencent le 04/01/1999 : le %1 est antérieur.</source>
        <translation>The ECB&apos;s exchange rates begin on 04/01/1999: %1 is earlier.</translation>
    </message>
    <message id="MainWindow.kDatedRates">
        <source>taux BCE du %1 pour le %2</source>
        <translation>ECB rates of %1 for %2</translation>
    </message>
    <message id="MainWindow.kLatestRates">
        <source>dernier taux</source>
        <translation>latest rates</translation>
    </message>
    <message id="MainWindow.kLatestRatesTip">
        <source>Revenir au dernier taux publié par la BCE</source>
        <translation>Back to the latest rates published by the ECB</translation>
    </message>
    <message id="MainWindow.kRateDate">
        <source>&amp;Taux du :</source>
        <translation>&amp;Rates of:</translation>
    </message>
    <message id="RateHistory.kBadCode">
        <source>l&apos;historique de la BCE contient un code de devise invalide : « %1 »</source>
        <translation>the ECB history holds an invalid currency code: “%1”</translation>
    </message>
    <message id="RateHistory.kBadDay">
        <source>l&apos;historique de la BCE contient une date invalide : « %1 »</source>
        <translation>the ECB history holds an invalid date: “%1”</translation>
    </message>
    <message id="RateHistory.kBadRate">
        <source>l&apos;historique de la BCE donne pour %1 le %2 un taux invraisemblable : « %3 »</source>
        <translation>the ECB history gives for %1 on %2 an implausible rate: “%3”</translation>
    </message>
    <message id="RateHistory.kIncomplete">
        <source>l&apos;historique de la BCE est incomplet</source>
        <translation>the ECB history is incomplete</translation>
    </message>
    <message id="RateHistory.kNotHistoryFeed">
        <source>la réponse n&apos;est pas un historique des taux de la BCE</source>
        <translation>the answer is not a history of the ECB rates</translation>
    </message>
    <message id="RateHistory.kStoreError">
        <source>Erreur lors de l&apos;enregistrement de l&apos;historique des taux BCE : </source>
        <translation>Error when storing the history of the ECB rates: </translation>
    </message>
    <message id="RateHistory.kTwiceDay">
        <source>l&apos;historique de la BCE donne deux fois le %1</source>
        <translation>the ECB history gives %1 twice</translation>
    </message>
    <message id="RateRefresh.kNoNetworkModule">
        <source>le module réseau de Vantelo est introuvable : réinstallez le programme</source>
        <translation>Vantelo&apos;s network module is missing: reinstall the program</translation>
    </message>
    <message id="CalendarDateEdit.kChooseMonth">
        <source>Cliquez pour choisir le mois</source>
        <translation>Click to choose the month</translation>
    </message>
    <message id="CalendarDateEdit.kChooseYear">
        <source>Cliquez pour choisir l&apos;année</source>
        <translation>Click to choose the year</translation>
    </message>
    <message id="CalendarDateEdit.kOpenCalendar">
        <source>Ouvrir le calendrier (Alt+Bas ou F4)</source>
        <translation>Open the calendar (Alt+Down or F4)</translation>
    </message>
    <message id="CurrencyMenu.kCurrencyMissing">
        <source>La BCE ne publiait pas la devise %1 le %2 : %3 est affichée à sa place.</source>
        <translation>The ECB did not publish %1 on %2: %3 is shown instead.</translation>
    </message>
    <message id="DateText.kNotADate">
        <source>« %1 » n&apos;est pas une date. Tapez le jour, le mois et l&apos;année, par exemple %2, ou videz le champ pour le dernier taux.</source>
        <translation>“%1” is not a date. Type a date such as %2, or empty the field for the latest rates.</translation>
    </message>
    <message id="JournalCsv.kAsked">
        <source>Date demandée</source>
        <translation>Date asked</translation>
    </message>
    <message id="JournalCsv.kCurrencyCode">
        <source>Code devise</source>
        <translation>Currency code</translation>
    </message>
    <message id="JournalCsv.kCurrencyName">
        <source>Devise</source>
        <translation>Currency</translation>
    </message>
    <message id="JournalCsv.kCurrencyNet">
        <source>HT en devise</source>
        <translation>Net in currency</translation>
    </message>
    <message id="JournalCsv.kCurrencyTotal">
        <source>TTC en devise</source>
        <translation>Total in currency</translation>
    </message>
    <message id="JournalCsv.kCurrencyVat">
        <source>TVA en devise</source>
        <translation>VAT in currency</translation>
    </message>
    <message id="JournalCsv.kDayRule">
        <source>Règle du jour appliquée</source>
        <translation>Day rule applied</translation>
    </message>
    <message id="JournalCsv.kDigest">
        <source>Empreinte SHA-256 de la publication</source>
        <translation>SHA-256 of the publication</translation>
    </message>
    <message id="JournalCsv.kEuroNet">
        <source>HT en euros</source>
        <translation>Net in euros</translation>
    </message>
    <message id="JournalCsv.kEuroTotal">
        <source>TTC en euros</source>
        <translation>Total in euros</translation>
    </message>
    <message id="JournalCsv.kEuroVat">
        <source>TVA en euros</source>
        <translation>VAT in euros</translation>
    </message>
    <message id="JournalCsv.kLatestRates">
        <source>dernier taux</source>
        <translation>latest rates</translation>
    </message>
    <message id="JournalCsv.kNo">
        <source>non</source>
        <translation>no</translation>
    </message>
    <message id="JournalCsv.kPublished">
        <source>Publication BCE du</source>
        <translation>ECB publication of</translation>
    </message>
    <message id="JournalCsv.kRate">
        <source>Taux BCE (devise pour 1 EUR)</source>
        <translation>ECB rate (currency per 1 EUR)</translation>
    </message>
    <message id="JournalCsv.kRecordedAt">
        <source>Enregistrée le</source>
        <translation>Recorded on</translation>
    </message>
    <message id="JournalCsv.kReference">
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
    <message id="JournalCsv.kTypedField">
        <source>Champ saisi</source>
        <translation>Field typed</translation>
    </message>
    <message id="JournalCsv.kTypedText">
        <source>Texte saisi</source>
        <translation>Text typed</translation>
    </message>
    <message id="JournalCsv.kVatRate">
        <source>Taux de TVA (%)</source>
        <translation>VAT rate (%)</translation>
    </message>
    <message id="JournalCsv.kYes">
        <source>oui</source>
        <translation>yes</translation>
    </message>
    <message id="Justificatif.kAmounts">
        <source>Montants</source>
        <translation>Amounts</translation>
    </message>
    <message id="Justificatif.kAsked">
        <source>Date demandée :</source>
        <translation>Date asked:</translation>
    </message>
    <message id="Justificatif.kBasis">
        <source>La TVA d&apos;une facture établie en devise est indiquée en euros (directive 2006/112/CE, art. 230 ; CGI, art. 289, IV), convertie au dernier taux publié par la Banque centrale européenne le jour où la taxe devient exigible, ou au dernier jour de publication qui le précède (directive 2006/112/CE, art. 91, paragraphe 2 ; CGI, art. 266, 1 bis).</source>
        <translation>The VAT of an invoice made out in a foreign currency is stated in euros (directive 2006/112/EC, art. 230; French CGI, art. 289, IV), converted at the latest rate published by the European Central Bank on the day the tax becomes chargeable, or on the last publication day before it (directive 2006/112/EC, art. 91(2); French CGI, art. 266, 1 bis).</translation>
    </message>
    <message id="Justificatif.kBasisHeading">
        <source>Base légale et calcul</source>
        <translation>Legal basis and computation</translation>
    </message>
    <message id="Justificatif.kCannotCreate">
        <source>Le justificatif ne peut pas être créé dans « %1 » : %2. Choisissez un autre dossier.</source>
        <translation>The conversion record cannot be created in “%1”: %2. Choose another folder.</translation>
    </message>
    <message id="Justificatif.kCannotWrite">
        <source>Le justificatif n&apos;a pas pu être écrit dans « %1 » : %2. Aucun fichier n&apos;a été laissé à moitié écrit.</source>
        <translation>The conversion record could not be written to “%1”: %2. No half-written file was left.</translation>
    </message>
    <message id="Justificatif.kDigest">
        <source>Empreinte SHA-256 de la publication :</source>
        <translation>SHA-256 of the publication:</translation>
    </message>
    <message id="Justificatif.kDigestHow">
        <source>L&apos;empreinte est calculée sur la forme texte canonique des taux de cette publication, que chacun peut reconstituer à partir des fichiers de la BCE : l&apos;aide du programme la décrit.</source>
        <translation>The digest is computed over the canonical text form of this publication&apos;s rates, which anyone can rebuild from the ECB&apos;s files: the program&apos;s help describes it.</translation>
    </message>
    <message id="Justificatif.kEuros">
        <source>Euros (EUR)</source>
        <translation>Euros (EUR)</translation>
    </message>
    <message id="Justificatif.kLatestRates">
        <source>aucune (dernier taux)</source>
        <translation>none (latest rates)</translation>
    </message>
    <message id="Justificatif.kMadeBy">
        <source>Établi par Vantelo %1.</source>
        <translation>Made by Vantelo %1.</translation>
    </message>
    <message id="Justificatif.kMethod">
        <source>Calcul : arithmétique exacte sur les nombres décimaux saisis et publiés, sans arrondi intermédiaire ; chaque montant est arrondi une seule fois au centime, la moitié s&apos;éloignant de zéro.</source>
        <translation>Computation: exact arithmetic on the decimal numbers typed and published, with no intermediate rounding; each amount is rounded once to the cent, halves away from zero.</translation>
    </message>
    <message id="Justificatif.kNet">
        <source>Hors taxe</source>
        <translation>Net</translation>
    </message>
    <message id="Justificatif.kNoReference">
        <source>aucune</source>
        <translation>none</translation>
    </message>
    <message id="Justificatif.kNotMade">
        <source>Le justificatif n&apos;a pas pu être composé.</source>
        <translation>The conversion record could not be composed.</translation>
    </message>
    <message id="Justificatif.kPublished">
        <source>Publication BCE :</source>
        <translation>ECB publication:</translation>
    </message>
    <message id="Justificatif.kRate">
        <source>Taux appliqué :</source>
        <translation>Rate applied:</translation>
    </message>
    <message id="Justificatif.kRateHeading">
        <source>Taux de change</source>
        <translation>Exchange rate</translation>
    </message>
    <message id="Justificatif.kRecorded">
        <source>Conversion enregistrée le :</source>
        <translation>Conversion recorded on:</translation>
    </message>
    <message id="Justificatif.kRecordedAt">
        <source>%1 à %2 (UTC%3)</source>
        <translation>%1 at %2 (UTC%3)</translation>
    </message>
    <message id="Justificatif.kReference">
        <source>Référence :</source>
        <translation>Reference:</translation>
    </message>
    <message id="Justificatif.kRule">
        <source>Règle appliquée :</source>
        <translation>Rule applied:</translation>
    </message>
    <message id="Justificatif.kRuleAsked">
        <source>taux publié le %1, dernier taux publié au %2</source>
        <translation>rate published on %1, the latest published as of %2</translation>
    </message>
    <message id="Justificatif.kRuleLatest">
        <source>taux publié le %1, dernier taux publié par la BCE</source>
        <translation>rate published on %1, the latest published by the ECB</translation>
    </message>
    <message id="Justificatif.kSource">
        <source>Source :</source>
        <translation>Source:</translation>
    </message>
    <message id="Justificatif.kSourceValue">
        <source>taux de change de référence de la Banque centrale européenne, %1</source>
        <translation>euro foreign exchange reference rates of the European Central Bank, %1</translation>
    </message>
    <message id="Justificatif.kTitle">
        <source>Justificatif de conversion</source>
        <translation>Conversion record</translation>
    </message>
    <message id="Justificatif.kTotal">
        <source>Toutes taxes comprises</source>
        <translation>Total including tax</translation>
    </message>
    <message id="Justificatif.kTyped">
        <source>Montant saisi :</source>
        <translation>Amount typed:</translation>
    </message>
    <message id="Justificatif.kTypedCurrencyNet">
        <source>montant hors taxe en devise</source>
        <translation>net amount in the currency</translation>
    </message>
    <message id="Justificatif.kTypedCurrencyTotal">
        <source>montant toutes taxes comprises en devise</source>
        <translation>total in the currency including tax</translation>
    </message>
    <message id="Justificatif.kTypedCurrencyVat">
        <source>TVA en devise</source>
        <translation>VAT in the currency</translation>
    </message>
    <message id="Justificatif.kTypedEuroNet">
        <source>montant hors taxe en euros</source>
        <translation>net amount in euros</translation>
    </message>
    <message id="Justificatif.kTypedEuroTotal">
        <source>montant toutes taxes comprises en euros</source>
        <translation>total in euros including tax</translation>
    </message>
    <message id="Justificatif.kTypedEuroVat">
        <source>TVA en euros</source>
        <translation>VAT in euros</translation>
    </message>
    <message id="Justificatif.kTypedValue">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="Justificatif.kVat">
        <source>TVA à %1</source>
        <translation>VAT at %1</translation>
    </message>
    <message id="Justificatif.kVatRate">
        <source>Taux de TVA :</source>
        <translation>VAT rate:</translation>
    </message>
    <message id="JournalCommands.kCancelButton">
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message id="JournalCommands.kConfirmDelete">
        <source>Supprimer du journal la conversion enregistrée le %1 (%2) ?</source>
        <translation>Delete the conversion recorded on %1 (%2) from the journal?</translation>
    </message>
    <message id="JournalCommands.kDeleteButton">
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message id="JournalCommands.kDiskFull">
        <source>le disque est plein</source>
        <translation>the disk is full</translation>
    </message>
    <message id="JournalCommands.kEarlierKept">
        <source>Les conversions déjà enregistrées sont conservées.</source>
        <translation>The conversions recorded before are kept.</translation>
    </message>
    <message id="JournalCommands.kExportFileName">
        <source>journal-conversions-%1.csv</source>
        <translation>conversion-journal-%1.csv</translation>
    </message>
    <message id="JournalCommands.kExportFilter">
        <source>Fichiers CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message id="JournalCommands.kExportTitle">
        <source>Exporter le journal</source>
        <translation>Export the journal</translation>
    </message>
    <message id="JournalCommands.kJustificatifFailed">
        <source>La conversion est enregistrée dans le journal, mais le justificatif n&apos;a pas été écrit : %1</source>
        <translation>The conversion is recorded in the journal, but the conversion certificate was not written: %1</translation>
    </message>
    <message id="JournalCommands.kJustificatifFilter">
        <source>Documents PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message id="JournalCommands.kJustificatifTitle">
        <source>Enregistrer le justificatif</source>
        <translation>Save the conversion certificate</translation>
    </message>
    <message id="JournalCommands.kNotDeleted">
        <source>La conversion n&apos;a pas été supprimée</source>
        <translation>The conversion was not deleted</translation>
    </message>
    <message id="JournalCommands.kNotRecorded">
        <source>La conversion n&apos;a pas été enregistrée</source>
        <translation>The conversion was not recorded</translation>
    </message>
    <message id="JournalCommands.kNotWritten">
        <source>Le fichier %1 n&apos;a pas pu être écrit : %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message id="JournalCommands.kReadOnly">
        <source>la base de données est en lecture seule</source>
        <translation>the database is read-only</translation>
    </message>
    <message id="JournalCommands.kReopenCurrencyMissing">
        <source>La devise %1 de cette conversion n&apos;est pas dans les taux BCE du %2 : elle ne peut pas être rouverte.</source>
        <translation>The currency %1 of this conversion is not among the ECB rates of %2: it cannot be reopened.</translation>
    </message>
    <message id="JournalCommands.kReopenFigure">
        <source>%1 : enregistré %2, calculé %3</source>
        <translation>%1: recorded %2, computed %3</translation>
    </message>
    <message id="JournalCommands.kReopenLatestMoved">
        <source>Cette conversion a été faite au dernier taux, celui du %1 ; elle est rouverte aux taux de ce jour-là.</source>
        <translation>This conversion was made at the latest rate, that of %1; it is reopened at that day&apos;s rates.</translation>
    </message>
    <message id="JournalCommands.kReopenMismatch">
        <source>Les montants calculés à nouveau diffèrent de ceux enregistrés :
%1</source>
        <translation>The amounts computed again differ from those recorded:
%1</translation>
    </message>
    <message id="JournalCommands.kReopenVatMissing">
        <source>Le taux de TVA de %1 de cette conversion n&apos;est plus dans le menu des taux de TVA : ajoutez-le (Édition &gt; Modifier les taux de TVA…) pour la rouvrir.</source>
        <translation>The VAT rate of %1 of this conversion is no longer in the VAT rate menu: add it (Edit &gt; Edit VAT rates…) to reopen it.</translation>
    </message>
    <message id="JournalModel.kCurrency">
        <source>Devise</source>
        <translation>Currency</translation>
    </message>
    <message id="JournalModel.kInCurrency">
        <source>devise</source>
        <translation>currency</translation>
    </message>
    <message id="JournalModel.kPublished">
        <source>Publication BCE</source>
        <translation>ECB publication</translation>
    </message>
    <message id="JournalModel.kRate">
        <source>Taux (1 EUR =)</source>
        <translation>Rate (1 EUR =)</translation>
    </message>
    <message id="JournalModel.kRecordedAt">
        <source>Enregistré le</source>
        <translation>Recorded on</translation>
    </message>
    <message id="JournalModel.kReference">
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
    <message id="JournalRecording.kEmptyField">
        <source>Rien n&apos;a été enregistré : un montant est vide. Tapez un montant pour que les six soient calculés.</source>
        <translation>Nothing was recorded: an amount is empty. Type an amount so that all six are computed.</translation>
    </message>
    <message id="JournalRecording.kFiguresStale">
        <source>Rien n&apos;a été enregistré : les montants affichés n&apos;ont pas été calculés avec les taux choisis. Tapez le montant à nouveau.</source>
        <translation>Nothing was recorded: the amounts shown were not computed with the rates chosen. Type the amount again.</translation>
    </message>
    <message id="JournalRecording.kNet">
        <source>HT</source>
        <translation>Net</translation>
    </message>
    <message id="JournalRecording.kNoRate">
        <source>Rien n&apos;a été enregistré : aucun taux de change ne s&apos;applique. Choisissez une devise que la BCE publie à la date des taux.</source>
        <translation>Nothing was recorded: no exchange rate applies. Choose a currency the ECB publishes on the rates&apos; date.</translation>
    </message>
    <message id="JournalRecording.kNoVatRate">
        <source>Rien n&apos;a été enregistré : aucun taux de TVA n&apos;est choisi.</source>
        <translation>Nothing was recorded: no VAT rate is chosen.</translation>
    </message>
    <message id="JournalRecording.kSummaryAsked">
        <source>Date demandée : %1, taux BCE du %1</source>
        <translation>Date asked: %1, ECB rates of %1</translation>
    </message>
    <message id="JournalRecording.kSummaryLatest">
        <source>Dernier taux : BCE du %1</source>
        <translation>Latest rate: ECB of %1</translation>
    </message>
    <message id="JournalRecording.kSummaryMoved">
        <source>Date demandée : %1, taux BCE publié le %2</source>
        <translation>Date asked: %1, ECB rates published on %2</translation>
    </message>
    <message id="JournalRecording.kSummaryRate">
        <source>1 EUR = %1 %2 (%3)</source>
        <translation>1 EUR = %1 %2 (%3)</translation>
    </message>
    <message id="JournalRecording.kSummaryTyped">
        <source> (tapé)</source>
        <translation> (typed)</translation>
    </message>
    <message id="JournalRecording.kSummaryVat">
        <source>TVA : %1</source>
        <translation>VAT: %1</translation>
    </message>
    <message id="JournalRecording.kTotal">
        <source>TTC</source>
        <translation>Gross</translation>
    </message>
    <message id="JournalRecording.kVat">
        <source>TVA</source>
        <translation>VAT</translation>
    </message>
    <message id="JournalWindow.kDelete">
        <source>&amp;Supprimer…</source>
        <translation>&amp;Delete…</translation>
    </message>
    <message id="JournalWindow.kEntries">
        <source>%1 conversions</source>
        <translation>%1 conversions</translation>
    </message>
    <message id="JournalWindow.kExport">
        <source>&amp;Exporter en CSV…</source>
        <translation>&amp;Export as CSV…</translation>
    </message>
    <message id="JournalWindow.kFrom">
        <source>&amp;Du</source>
        <translation>&amp;From</translation>
    </message>
    <message id="JournalWindow.kOneEntry">
        <source>1 conversion</source>
        <translation>1 conversion</translation>
    </message>
    <message id="JournalWindow.kReopen">
        <source>R&amp;ouvrir</source>
        <translation>Re&amp;open</translation>
    </message>
    <message id="JournalWindow.kSearch">
        <source>&amp;Rechercher :</source>
        <translation>&amp;Search:</translation>
    </message>
    <message id="JournalWindow.kSearchHint">
        <source>référence, devise ou montant</source>
        <translation>reference, currency or amount</translation>
    </message>
    <message id="JournalWindow.kTitle">
        <source>Journal des conversions</source>
        <translation>Conversion journal</translation>
    </message>
    <message id="JournalWindow.kTo">
        <source>&amp;au</source>
        <translation>&amp;to</translation>
    </message>
    <message id="MainMenuBar.kJournalItem">
        <source>&amp;Journal des conversions</source>
        <translation>Conversion &amp;journal</translation>
    </message>
    <message id="MainMenuBar.kJustificatifItem">
        <source>Justificatif &amp;PDF…</source>
        <translation>Conversion certificate PD&amp;F…</translation>
    </message>
    <message id="MainMenuBar.kRecordItem">
        <source>&amp;Enregistrer la conversion…</source>
        <translation>Rec&amp;ord the conversion…</translation>
    </message>
    <message id="RecordDialog.kRecord">
        <source>Enregistrer</source>
        <translation>Record</translation>
    </message>
    <message id="RecordDialog.kReference">
        <source>&amp;Référence (facultative) :</source>
        <translation>&amp;Reference (optional):</translation>
    </message>
    <message id="RecordDialog.kTitle">
        <source>Enregistrer la conversion</source>
        <translation>Record the conversion</translation>
    </message>
    <message id="MainMenuBar.kRateChartItem">
        <source>&amp;Historique du taux…</source>
        <translation>Rate hi&amp;story…</translation>
    </message>
    <message id="MainToolbar.kRateChart">
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message id="RateChartModel.kHeading">
        <source>%1 (%2) pour 1 €</source>
        <translation>%1 (%2) for €1</translation>
    </message>
    <message id="RateChartModel.kMissing">
        <source>Les taux BCE de %1 jours de publication entre le %2 et le %3 ne sont pas enregistrés : le graphique montre ceux qui le sont.</source>
        <translation>The ECB rates of %1 publication days between %2 and %3 are not stored: the chart shows those that are.</translation>
    </message>
    <message id="RateChartModel.kNoCurrency">
        <source>Aucune devise n&apos;est choisie.</source>
        <translation>No currency is chosen.</translation>
    </message>
    <message id="RateChartOpener.kNoModule">
        <source>L&apos;historique du taux ne peut pas être affiché : le module des graphiques de Vantelo est introuvable.</source>
        <translation>The rate history cannot be shown: Vantelo&apos;s chart module cannot be found.</translation>
    </message>
    <message id="RateChartOpener.kTitle">
        <source>Historique du taux</source>
        <translation>Rate history</translation>
    </message>
    <message id="RateChartWindow.kAxisDate">
        <source>dd/MM/yy</source>
        <translation>dd/MM/yy</translation>
    </message>
    <message id="RateChartWindow.kCopyImage">
        <source>&amp;Copier l&apos;image</source>
        <translation>&amp;Copy the image</translation>
    </message>
    <message id="RateChartWindow.kDateColumn">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="RateChartWindow.kRateColumn">
        <source>Taux pour 1 €</source>
        <translation>Rate for €1</translation>
    </message>
    <message id="RateChartWindow.kSpan">
        <source>&amp;Période :</source>
        <translation>&amp;Period:</translation>
    </message>
    <message id="RateChartWindow.kTable">
        <source>&amp;Tableau</source>
        <translation>&amp;Table</translation>
    </message>
    <message id="RateSeries.kDay">
        <source>%1 : %2 %3 pour 1 €</source>
        <translation>%1: %2 %3 for €1</translation>
    </message>
    <message id="RateSeries.kEverything">
        <source>depuis 1999</source>
        <translation>since 1999</translation>
    </message>
    <message id="RateSeries.kFiveYears">
        <source>5 ans</source>
        <translation>5 years</translation>
    </message>
    <message id="RateSeries.kHighest">
        <source>Plus haut : %1 le %2</source>
        <translation>Highest: %1 on %2</translation>
    </message>
    <message id="RateSeries.kLatest">
        <source>Dernier : %1 le %2</source>
        <translation>Latest: %1 on %2</translation>
    </message>
    <message id="RateSeries.kLowest">
        <source>Plus bas : %1 le %2</source>
        <translation>Lowest: %1 on %2</translation>
    </message>
    <message id="RateSeries.kMonth">
        <source>1 mois</source>
        <translation>1 month</translation>
    </message>
    <message id="RateSeries.kNoDay">
        <source>aucun taux publié sur cette période</source>
        <translation>no rate published in this period</translation>
    </message>
    <message id="RateSeries.kQuarter">
        <source>3 mois</source>
        <translation>3 months</translation>
    </message>
    <message id="RateSeries.kSummary">
        <source>%1 (%2) pour 1 €, %3, du %4 au %5</source>
        <translation>%1 (%2) for €1, %3, from %4 to %5</translation>
    </message>
    <message id="RateSeries.kYear">
        <source>1 an</source>
        <translation>1 year</translation>
    </message>
    <message id="RateChartOpener.kButtonDescription">
        <source>Montre l&apos;historique du taux de la devise choisie (Ctrl+H)</source>
        <translation>Shows the rate history of the chosen currency (Ctrl+H)</translation>
    </message>
    <message id="Justificatif.kCodedCharacters">
        <source>Les caractères de la référence écrits [U+…] (émojis) y sont donnés par leur code Unicode ; le titre du document les garde tels quels.</source>
        <translation>The characters of the reference written [U+…] (emoji) are given by their Unicode code; the document’s title keeps them as they are.</translation>
    </message>
    <message id="WholeFile.kDiskFull">
        <source>le disque est plein</source>
        <translation>the disk is full</translation>
    </message>
    <message id="WholeFile.kFolderMissing">
        <source>le dossier « %1 » n&apos;existe pas</source>
        <translation>the folder “%1” does not exist</translation>
    </message>
    <message id="WholeFile.kIsFolder">
        <source>« %1 » est un dossier</source>
        <translation>“%1” is a folder</translation>
    </message>
    <message id="WholeFile.kNoPermission">
        <source>vous n&apos;avez pas le droit d&apos;écrire dans ce dossier ou ce fichier</source>
        <translation>you are not allowed to write to this folder or this file</translation>
    </message>
    <message id="WholeFile.kOtherError">
        <source>erreur du système (%1)</source>
        <translation>system error (%1)</translation>
    </message>
    <message id="WholeFile.kReadOnlyDisk">
        <source>le disque est en lecture seule</source>
        <translation>the disk is read-only</translation>
    </message>
    <message id="DBTools.kOpenInAnotherSession">
        <source>Vantelo est déjà ouvert sur cette base de données dans une autre session. Fermez-le dans cette session, puis relancez Vantelo.</source>
        <translation>Vantelo is already open on this database in another session. Close it in that session, then start Vantelo again.</translation>
    </message>
</context>
</TS>
