/*
 * Holds the texts of the game in six languages and hands them out by key. Text returns one
 * language's text, For returns the texts of a key paired with their languages, and Localize puts
 * such a list on a label through a LocalizationText component. They all draw on the one table that
 * Table builds, and pick a text by using the numeric value of Language as the column. The order of
 * the texts in each row therefore has to match the enum: English, Russian, Turkish, Spanish,
 * Portuguese, French for the values 0 to 5.
 */
#include "content/localization/Translations.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationText.h"

// Each row is a key and its six texts. Keys are compared whole and with case, and a prefix such as
// "Lobby." is simply part of the key, so "Lobby.Name" is not found as "Name". The lookups take the
// first row that matches, so a second row with the same key would have no effect. A changed key
// must also be changed wherever it is passed to Text, For or Localize, since nothing here ties the
// two together at compile time.
const std::vector<Translations::Entry>& Translations::Table() {
    // Built once, on the first call, and kept until the program ends, so references into it stay
    // valid. Take care with the commas when editing: neighbouring string literals are joined,
    // which is how the long texts span several lines, and each piece needs its own space at the
    // seam. A comma lost between two languages would join them into one text and move the
    // following languages one column forward. The {0} in "Overlay.RewardIn" is returned as it
    // stands; the caller has to fill it in, and every language of that row must keep it.
    static const std::vector<Entry> table = {
        // The loading screen, under its progress bar.
        {std::string(kLoading),
         {"Loading...", "Загрузка...", "Yükleniyor...", "Cargando...", "Carregando...", "Chargement..."}},
        // The first games' tutorial panels.
        {"TutorialKeys",
         {"Collect all the keys on the map together with the other hiders.",
          "Соберите все ключи на карте вместе с другими прячущимися.",
          "Diğer saklananlarla birlikte haritadaki tüm anahtarları topla.",
          "Reúne todas las llaves del mapa junto con los demás escondidos.",
          "Junte todas as chaves do mapa com os outros escondidos.",
          "Ramassez toutes les clés de la carte avec les autres cachés."}},
        {"TutorialMonsterWarn",
         {"A monster is hunting you. If it sees you, run and hide!",
          "Вас ищет монстр. Если он вас заметил, бегите и прячьтесь!",
          "Bir canavar seni arıyor. Seni görürse kaç ve saklan!",
          "Un monstruo te está buscando. Si te ve, ¡corre y escóndete!",
          "Um monstro está caçando você. Se ele te vir, corra e se esconda!",
          "Un monstre vous traque. S'il vous voit, fuyez et cachez-vous !"}},
        {"TutorialBoosters",
         {"Crystals make you faster, let you jump higher or turn you invisible for a while. The flasks you "
          "find are yours to keep.",
          "Кристаллы ненадолго ускоряют, помогают прыгать выше или делают невидимым. Найденные колбы "
          "остаются у вас.",
          "Kristaller bir süreliğine seni hızlandırır, daha yükseğe zıplatır ya da görünmez yapar. Bulduğun "
          "şişeler senindir.",
          "Los cristales te hacen más rápido, te dejan saltar más alto o te vuelven invisible por un rato. "
          "Los frascos que encuentres son tuyos.",
          "Os cristais deixam você mais rápido, pulando mais alto ou invisível por um tempo. Os frascos que "
          "você achar são seus.",
          "Les cristaux vous rendent plus rapide, vous font sauter plus haut ou vous rendent invisible un "
          "moment. Les fioles trouvées sont à vous."}},
        {"TutorialControlsDesktop",
         {"Walk with W A S D, look with the mouse, jump with Space, pause with Escape.",
          "Ходите клавишами W A S D, смотрите мышью, прыгайте пробелом, пауза - Escape.",
          "W A S D ile yürü, fareyle bak, Boşluk ile zıpla, Escape ile duraklat.",
          "Camina con W A S D, mira con el ratón, salta con Espacio y pausa con Escape.",
          "Ande com W A S D, olhe com o mouse, pule com Espaço e pause com Escape.",
          "Marchez avec W A S D, regardez avec la souris, sautez avec Espace, pause avec Échap."}},
        {"TutorialControlsMobile",
         {"Walk with the stick on the left, look by dragging on the right, and use the buttons to jump and "
          "pause.",
          "Ходите джойстиком слева, смотрите, проводя пальцем справа, кнопки - прыжок и пауза.",
          "Soldaki çubukla yürü, sağda sürükleyerek bak, zıplamak ve duraklatmak için düğmeleri kullan.",
          "Camina con el joystick de la izquierda, mira arrastrando a la derecha y usa los botones para "
          "saltar y pausar.",
          "Ande com o controle à esquerda, olhe arrastando à direita e use os botões para pular e pausar.",
          "Marchez avec le joystick à gauche, regardez en glissant à droite et utilisez les boutons pour "
          "sauter et mettre en pause."}},
        {"TutorialFind",
         {"Follow the line: it leads to the nearest key.",
          "Следуйте за линией: она ведет к ближайшему ключу.",
          "Çizgiyi takip et: seni en yakın anahtara götürür.",
          "Sigue la línea: te lleva a la llave más cercana.", "Siga a linha: ela leva à chave mais próxima.",
          "Suivez la ligne : elle mène à la clé la plus proche."}},
        {"TutorialMonster",
         {"Now you are the monster! Catch every hider before they collect all the keys.",
          "Теперь вы монстр! Поймайте всех, пока они не собрали все ключи.",
          "Artık canavar sensin! Anahtarları toplamadan önce tüm saklananları yakala.",
          "¡Ahora eres el monstruo! Atrapa a todos antes de que reúnan todas las llaves.",
          "Agora você é o monstro! Pegue todos antes que eles juntem todas as chaves.",
          "Vous êtes le monstre ! Attrapez tous les cachés avant qu'ils ne ramassent toutes les clés."}},
        {"Next", {"Next", "Далее", "İleri", "Siguiente", "Próximo", "Suivant"}},
        {"TutorialGo", {"Let's go!", "Вперед!", "Haydi!", "¡Vamos!", "Vamos lá!", "C'est parti !"}},
        // The settings panel.
        {"Settings", {"Settings", "Настройки", "Ayarlar", "Ajustes", "Configurações", "Paramètres"}},
        {"Music", {"Music", "Музыка", "Müzik", "Música", "Música", "Musique"}},
        {"Sounds", {"Sounds", "Звуки", "Sesler", "Sonidos", "Sons", "Sons"}},
        {"Sensitivity",
         {"Sensitivity", "Чувствительность", "Hassasiyet", "Sensibilidad", "Sensibilidade", "Sensibilité"}},
        {"MusicTrack", {"Track", "Трек", "Parça", "Pista", "Faixa", "Piste"}},
        // The level's pause panel and result screen.
        {"Pause", {"Pause", "Пауза", "Duraklat", "Pausa", "Pausa", "Pause"}},
        {"Continue", {"Continue", "Продолжить", "Devam", "Continuar", "Continuar", "Continuer"}},
        {"Menu", {"Menu", "Меню", "Menü", "Menú", "Menu", "Menu"}},
        {"Victory", {"Victory!", "Победа!", "Zafer!", "¡Victoria!", "Vitória!", "Victoire !"}},
        {"Defeat", {"Defeat", "Поражение", "Yenilgi", "Derrota", "Derrota", "Défaite"}},
        {"Reward", {"Reward", "Награда", "Ödül", "Recompensa", "Recompensa", "Récompense"}},
        {"VictoryBonus",
         {"Victory bonus", "Бонус за победу", "Zafer bonusu", "Bono de victoria", "Bônus de vitória",
          "Bonus de victoire"}},
        {"Claim", {"Claim", "Забрать", "Al", "Reclamar", "Resgatar", "Réclamer"}},
        {"NoThanks",
         {"No, thanks", "Нет, спасибо", "Hayır, teşekkürler", "No, gracias", "Não, obrigado", "Non merci"}},
        // The main menu, its shops and panels.
        {"PlayHider", {"Hide", "Прятаться", "Saklan", "Esconderse", "Esconder", "Se cacher"}},
        {"PlaySeeker", {"Seek", "Искать", "Ara", "Buscar", "Procurar", "Chercher"}},
        {"Online", {"Online", "Онлайн", "Çevrimiçi", "En línea", "Online", "En ligne"}},
        {"Play", {"Play", "Играть", "Oyna", "Jugar", "Jogar", "Jouer"}},
        {"Back", {"Back", "Назад", "Geri", "Atrás", "Voltar", "Retour"}},
        {"Buy", {"Buy", "Купить", "Satın al", "Comprar", "Comprar", "Acheter"}},
        {"Close", {"Close", "Закрыть", "Kapat", "Cerrar", "Fechar", "Fermer"}},
        {"Achievements", {"Achievements", "Достижения", "Başarılar", "Logros", "Conquistas", "Succès"}},
        {"Exchange", {"Exchange", "Обмен", "Takas", "Intercambio", "Troca", "Échange"}},
        {"DailyReward",
         {"Daily reward", "Ежедневная награда", "Günlük ödül", "Recompensa diaria", "Recompensa diária",
          "Récompense du jour"}},
        {"ClaimX2", {"Claim x2", "Забрать x2", "x2 al", "Reclamar x2", "Resgatar x2", "Réclamer x2"}},
        {"RateTitle",
         {"Do you like the game?", "Нравится игра?", "Oyunu sevdin mi?", "¿Te gusta el juego?",
          "Gostou do jogo?", "Le jeu vous plaît ?"}},
        {"Rate", {"Rate", "Оценить", "Puan ver", "Valorar", "Avaliar", "Noter"}},
        {"Later", {"Later", "Позже", "Sonra", "Más tarde", "Depois", "Plus tard"}},
        {"OtherGames",
         {"Our games", "Наши игры", "Oyunlarımız", "Nuestros juegos", "Nossos jogos", "Nos jeux"}},
        // The online room and the match's pre-start view ("Close" serves the online error panel).
        {"Room.Leave", {"Leave", "Выйти", "Ayrıl", "Salir", "Sair", "Quitter"}},
        {"Room.ForceStart",
         {"Start now", "Начать сейчас", "Şimdi başlat", "Empezar ya", "Começar agora", "Commencer"}},
        {"PreStart.Waiting",
         {"Waiting for players", "Ожидание игроков", "Oyuncular bekleniyor", "Esperando jugadores",
          "Aguardando jogadores", "En attente des joueurs"}},
        {"Match.SureLeave",
         {"Leave the match?", "Покинуть матч?", "Maçtan ayrıl?", "¿Salir de la partida?", "Sair da partida?",
          "Quitter la partie ?"}},
        {"PreStart.Ready",
         {"Get ready!", "Приготовьтесь!", "Hazır ol!", "¡Prepárate!", "Prepare-se!", "Préparez-vous !"}},
        {"Bodies", {"Bodies", "Костюмы", "Kostümler", "Trajes", "Roupas", "Tenues"}},
        {"Glass", {"Glasses", "Очки", "Gözlükler", "Gafas", "Óculos", "Lunettes"}},
        {"Hats", {"Hats", "Шапки", "Şapkalar", "Sombreros", "Chapéus", "Chapeaux"}},
        {"Shoes", {"Shoes", "Обувь", "Ayakkabılar", "Zapatos", "Sapatos", "Chaussures"}},
        {"Accessories",
         {"Accessories", "Аксессуары", "Aksesuarlar", "Accesorios", "Acessórios", "Accessoires"}},
        {"Colours", {"Colours", "Цвета", "Renkler", "Colores", "Cores", "Couleurs"}},
        {"Monsters", {"Monsters", "Монстры", "Canavarlar", "Monstruos", "Monstros", "Monstres"}},
        // The online lobby ("Online", "Back" and "Close" above serve it too).
        {"Lobby.Nickname", {"Nickname", "Никнейм", "Takma ad", "Apodo", "Apelido", "Pseudo"}},
        {"Lobby.Save", {"Save", "Сохранить", "Kaydet", "Guardar", "Salvar", "Enregistrer"}},
        {"Lobby.QuickPlay",
         {"Quick play", "Быстрая игра", "Hızlı oyun", "Partida rápida", "Jogo rápido", "Partie rapide"}},
        {"Lobby.FindSession",
         {"Find a game", "Найти игру", "Oyun bul", "Buscar partida", "Procurar jogo", "Trouver une partie"}},
        {"Lobby.CreateSession",
         {"Create a room", "Создать комнату", "Oda oluştur", "Crear sala", "Criar sala", "Créer un salon"}},
        {"Lobby.Sessions", {"Games", "Игры", "Oyunlar", "Partidas", "Jogos", "Parties"}},
        {"Lobby.Name", {"Name", "Название", "Ad", "Nombre", "Nome", "Nom"}},
        {"Lobby.Players", {"Players", "Игроки", "Oyuncular", "Jugadores", "Jogadores", "Joueurs"}},
        {"Lobby.Region", {"Region", "Регион", "Bölge", "Región", "Região", "Région"}},
        {"Lobby.NoSessions",
         {"No games yet", "Пока нет игр", "Henüz oyun yok", "Aún no hay partidas", "Ainda não há jogos",
          "Aucune partie pour l'instant"}},
        {"Lobby.Refresh", {"Refresh", "Обновить", "Yenile", "Actualizar", "Atualizar", "Actualiser"}},
        {"Lobby.Join", {"Join", "Войти", "Katıl", "Unirse", "Entrar", "Rejoindre"}},
        {"Lobby.RoundTime",
         {"Round time, s", "Время раунда, с", "Tur süresi, sn", "Duración, s", "Duração, s", "Durée, s"}},
        {"Lobby.RoomName",
         {"Room name", "Название комнаты", "Oda adı", "Nombre de sala", "Nome da sala", "Nom du salon"}},
        {"Lobby.Private",
         {"Private room", "Закрытая комната", "Özel oda", "Sala privada", "Sala privada", "Salon privé"}},
        {"Lobby.Create", {"Create", "Создать", "Oluştur", "Crear", "Criar", "Créer"}},
        {"Lobby.Connecting",
         {"Connecting...", "Подключение...", "Bağlanıyor...", "Conectando...", "Conectando...",
          "Connexion..."}},
        // The desktop's advert, achievements and notice panels ("Close" and "Achievements" above
        // serve them too).
        {"Overlay.Skip", {"Skip", "Пропустить", "Geç", "Omitir", "Pular", "Passer"}},
        {"Overlay.Advert", {"Advert", "Реклама", "Reklam", "Anuncio", "Anúncio", "Publicité"}},
        {"Overlay.AdvertThanks",
         {"Nibbet thanks you for playing!", "Nibbet благодарит вас за игру!",
          "Nibbet oynadığın için teşekkür eder!", "¡Nibbet te da las gracias por jugar!",
          "Nibbet agradece por você jogar!", "Nibbet vous remercie d'avoir joué !"}},
        {"Overlay.RewardedAdvert",
         {"Rewarded advert", "Реклама с наградой", "Ödüllü reklam", "Anuncio con recompensa",
          "Anúncio premiado", "Publicité récompensée"}},
        {"Overlay.RewardIn",
         {"Your reward in {0}", "Награда через {0}", "Ödülün {0} saniye sonra", "Tu recompensa en {0}",
          "Sua recompensa em {0}", "Votre récompense dans {0}"}},
        {"Overlay.RewardEarned",
         {"Reward earned!", "Награда получена!", "Ödül kazanıldı!", "¡Recompensa obtenida!",
          "Recompensa ganha!", "Récompense gagnée !"}},
        {"Overlay.BannerText",
         {"Play Nibbet with your friends online!", "Играйте в Nibbet с друзьями онлайн!",
          "Nibbet'i arkadaşlarınla çevrimiçi oyna!", "¡Juega a Nibbet con tus amigos en línea!",
          "Jogue Nibbet com seus amigos online!", "Jouez à Nibbet avec vos amis en ligne !"}},
        {"Overlay.NoAchievements",
         {"No achievements yet", "Достижений пока нет", "Henüz başarı yok", "Aún no hay logros",
          "Nenhuma conquista ainda", "Aucun succès pour l'instant"}},
        {"Overlay.AchievementDone", {"done", "получено", "tamam", "logrado", "feito", "obtenu"}},
        {"Overlay.LinkFailed",
         {"The link could not be opened", "Не удалось открыть ссылку", "Bağlantı açılamadı",
          "No se pudo abrir el enlace", "Não foi possível abrir o link", "Impossible d'ouvrir le lien"}},
        // The consent question for personalised adverts, on the first start.
        {"Consent.Title", {"Adverts", "Реклама", "Reklamlar", "Anuncios", "Anúncios", "Publicités"}},
        {"Consent.Question",
         {"May we show you adverts chosen for you?", "Можно показывать вам рекламу, подобранную для вас?",
          "Size özel seçilmiş reklamlar gösterebilir miyiz?", "¿Podemos mostrarte anuncios elegidos para ti?",
          "Podemos mostrar anúncios escolhidos para você?",
          "Pouvons-nous vous montrer des publicités choisies pour vous ?"}},
        {"Consent.Yes", {"Yes", "Да", "Evet", "Sí", "Sim", "Oui"}},
        {"Consent.No", {"No", "Нет", "Hayır", "No", "Não", "Non"}},
        // The achievements' names on the games service's screen, in AchivTypes order.
        {"Achievement.FirstGame",
         {"First game", "Первая игра", "İlk oyun", "Primera partida", "Primeira partida", "Première partie"}},
        {"Achievement.NibbetWin",
         {"Hider's victory", "Победа прячущегося", "Saklananın zaferi", "Victoria del escondido",
          "Vitória do escondido", "Victoire du caché"}},
        {"Achievement.GlimmokWin",
         {"Monster's victory", "Победа монстра", "Canavarın zaferi", "Victoria del monstruo",
          "Vitória do monstro", "Victoire du monstre"}},
        {"Achievement.Defeat", {"Defeat", "Поражение", "Yenilgi", "Derrota", "Derrota", "Défaite"}},
        {"Achievement.Shopping", {"Shopping", "Покупки", "Alışveriş", "De compras", "Compras", "Shopping"}},
        {"Achievement.Style", {"Style", "Стиль", "Tarz", "Estilo", "Estilo", "Style"}},
        {"Achievement.GlimmokKing",
         {"Monster king", "Король монстров", "Canavar kralı", "Rey de los monstruos", "Rei dos monstros",
          "Roi des monstres"}},
        {"Achievement.Rich", {"Rich", "Богач", "Zengin", "Rico", "Rico", "Riche"}},
        {"Achievement.Beginner", {"Beginner", "Новичок", "Acemi", "Principiante", "Iniciante", "Débutant"}},
        {"Achievement.Professional",
         {"Professional", "Профессионал", "Profesyonel", "Profesional", "Profissional", "Professionnel"}},
        {"Achievement.Legend", {"Legend", "Легенда", "Efsane", "Leyenda", "Lenda", "Légende"}},
    };
    return table;
}

// Looks up one text for a language given by the caller. Text("Buy", language) with a language of
// value 1 finds the row "Buy" and returns its second text, "Купить". The result is a string of its
// own, so the caller may change it, for instance to fill in a placeholder, without touching the
// table.
std::string Translations::Text(std::string_view key, Language language) {
    const auto& table = Table();
    // A plain scan from the first row, so the cost grows with the length of the table. The key is
    // compared as a view and need not be copied into a string or end in a zero.
    const auto entry = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.key == key; });
    // Cast to a signed int so that the check below can catch a value under 0 as well as one past
    // the last column; an enum variable may hold a number that none of its names has.
    const int index = static_cast<int>(language);
    // Both faults give an empty text, and unlike For this logs nothing, so a caller that needs to
    // know about a missing key has to test for the empty result. The 6 is the number of texts in a
    // row: 5 is the last valid column, and a seventh language needs this limit raised together
    // with a new text in every row. The test must come before the row is used, because the end
    // iterator points to no row.
    if (entry == table.end() || index < 0 || index >= 6) return {};
    return entry->texts[index];
}

// Collects the texts of one key for all of kLanguages, for users that choose the language later
// themselves. For "Play" the list pairs the language of value 0 with "Play", that of value 1 with
// "Играть", and so on. The list is returned by value and built anew on each call.
std::vector<Translation> Translations::For(std::string_view key) {
    const auto& table = Table();
    const auto entry = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.key == key; });
    // An unknown key is logged with its name and gives an empty list, so a misspelt key shows up
    // in the log while the program carries on. Callers must be ready for a list without entries.
    if (entry == table.end()) {
        engine::Log::Error(engine::Str("Translations: no texts for '", key, "'"));
        return {};
    }
    std::vector<Translation> out;
    // The column comes from the value of the language, not from its position in the loop.
    // Reordering kLanguages therefore changes the order of the list but not which text belongs to
    // which language. There is no range check here as there is in Text, so each value in
    // kLanguages must have a column in the table, from 0 to 5.
    for (Language language : kLanguages) out.emplace_back(language, entry->texts[static_cast<int>(language)]);
    return out;
}

// Ties a label to a key: the component receives the label and the texts of all languages. Only the
// texts are handed over, not the key, so another key needs a new list from For. The label's own
// text is not set in this function. Each call adds a component without looking for an earlier one,
// so call it once per label and use the returned pointer for later changes.
LocalizationText* Translations::Localize(engine::Label& label, std::string_view key) {
    // The component goes on the entity that holds the label, so the two sit side by side. Its
    // fields are filled in only after AddComponent returns; whatever runs inside that call sees
    // neither the label nor the texts given here.
    auto* text = label.GetEntity().AddComponent<LocalizationText>();
    // A plain pointer to the caller's label, not a copy, so it is good only as long as that label
    // exists.
    text->_text = &label;
    // With an unknown key this list is empty and For has logged the key. The component is still
    // added and returned, so the caller gets no separate sign of the failure.
    text->_translations = For(key);
    return text;
}
