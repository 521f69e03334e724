# The game's rand() and srand() on one generator in every build that links
# this, whatever its C library: the page's test build and the headless run
# that it is compared with.
add_library(qxstakko_same_random STATIC ${CMAKE_CURRENT_LIST_DIR}/same_random.cpp)
target_link_options(qxstakko_same_random INTERFACE -Wl,--wrap=rand -Wl,--wrap=srand)
