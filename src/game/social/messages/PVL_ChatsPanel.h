#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/social/messages/PVL_PrivateChatElement.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "records/PrivateChat.h"

namespace Pelvar {

/// The private conversations, newest first, ten to a page, with selection and deletion.
class PVL_ChatsPanel : public PVL_LevelTwoPanel {
public:
    static constexpr int ChatsPerPage = 10;

    /// Reads the current page again a moment later, while the panel is showing.
    void Refresh();
    void PopulatePages();
    void PopulateChats(int pageIndex);
    void DeselectAll();
    void SelectDM(const PrivateChat::Chat& chat, bool selected);

    int CurrentPage() const { return _currentPageIndex; }
    int PagesCount() const { return _pagesCount; }

    void OnEnable() override;

private:
    void SetUp();
    void OnPageToggled();
    void DeleteSelected();
    void ShowSelectionBar(bool shown);
    static int CountPages();

    Element<Node> PagesTogglesHolder{this, "ChatPages"};
    Elements<Toggle> PagesToggles{this, "ChatPages/*"};
    Element<Button> NextButton{this, "ChatsNext"};
    Element<Button> PrevButton{this, "ChatsPrevious"};
    Element<Node> NoMessages{this, "NoChats"};
    Element<ScrollView> _list{this, "ChatList"};
    Element<Node> SelectionHolder{this, "ChatSelection"};
    Element<Label> SelectionCountText{this, "ChatSelectionCount"};
    Element<Button> DeselectAllButton{this, "ChatsDeselect"};
    Element<Button> DeleteAllButton{this, "ChatsDelete"};

    std::vector<PrivateChat::Chat> _selectedChats;
    ObjectPooler<PVL_PrivateChatElement> _rows;
    Job _refresh;
    int _currentPageIndex = 0;
    int _pagesCount = 0;
    bool _initialized = false;
};

}  // namespace Pelvar
