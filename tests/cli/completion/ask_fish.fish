# Asks fish what Tab offers for each query, with the completion loaded the way fish loads it:
# from the first folder of $fish_complete_path that has haw.fish.
#   fish --no-config ask_fish.fish COMPLETION_FILE QUERIES RESULTS
# RESULTS gets, for each query: "> QUERY" and one "c CANDIDATE" per offered completion.
set -l completion $argv[1]
set -l queries $argv[2]
set -l results $argv[3]
set -l dir (mktemp -d)
cp -- $completion $dir/haw.fish
set -g fish_complete_path $dir
printf '' >$results
while read -l query
    begin
        echo "> $query"
        complete -C"$query" | string replace -r '\t.*' '' | string replace -r '^' 'c '
    end >>$results
end <$queries
rm -rf -- $dir
