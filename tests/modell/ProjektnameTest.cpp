#include "modell/arbeit/Projektname.h"

#include <gtest/gtest.h>

namespace orvane::modell {

TEST(Projektname, OwnerAndRepositoryFromRemoteAddresses) {
    struct Fall {
        std::optional<std::string> Remote;
        std::optional<std::string> Name;
    };
    for (const auto& fall : {
             Fall{"https://server/team/app.git", "team/app"},
             Fall{"https://server/team/app", "team/app"},
             Fall{"https://server/team/app/", "team/app"},
             Fall{"http://server/team/app.git/", "team/app"},
             Fall{"ssh://git@server:22/team/app.git", "team/app"},
             Fall{"git://server/team/app", "team/app"},
             Fall{"https://user:token@server.example:8443/Team_1/my.app-2.git", "Team_1/my.app-2"},
             Fall{"git@server:team/app.git", "team/app"},
             Fall{"deploy@10.0.0.5:team/app", "team/app"},
             Fall{"  git@server:team/app.git\n", "team/app"},  // as git prints it
             Fall{"https://server/team/app.git.git", "team/app.git"},
             Fall{"https://server/team/.git", "team/.git"},  // nothing left before ".git": it stays
             Fall{"https://a b/team/app", "team/app"},       // the URL's host segment may hold blanks
             Fall{"a@b@c:team/app", "team/app"},             // the short form's host may hold '@'
             // Refused forms.
             Fall{"HTTPS://server/team/app", std::nullopt},
             Fall{"https://server/group/sub/app.git", std::nullopt},
             Fall{"https://server/team", std::nullopt},
             Fall{"https:///team/app", std::nullopt},
             Fall{"https://server/team/app//", std::nullopt},
             Fall{"https://server/team/äpp", std::nullopt},
             Fall{"https://server/te am/app", std::nullopt},
             Fall{"file:///srv/git/team/app.git", std::nullopt},
             Fall{"/srv/git/team/app", std::nullopt},
             Fall{"../app", std::nullopt},
             Fall{"git@ser ver:team/app", std::nullopt},
             Fall{"@server:team/app", std::nullopt},
             Fall{"git@:team/app", std::nullopt},
             Fall{"git@server:/team/app", std::nullopt},
             Fall{"x@y:z:team/app", std::nullopt},
             Fall{"", std::nullopt},
             Fall{" \t\n", std::nullopt},
             Fall{std::nullopt, std::nullopt},
         }) {
        EXPECT_EQ(Projektname::AusRemote(fall.Remote), fall.Name) << fall.Remote.value_or("(null)");
    }
}

TEST(Projektname, ShortFormAlsoServesAddressesThatLookLikeUrls) {
    // The URL form fails (the host segment swallows "server:team"), the short form takes over:
    // user "https://git", host "server".
    EXPECT_EQ(Projektname::AusRemote("https://git@server:team/app"), "team/app");
}

}  // namespace orvane::modell
