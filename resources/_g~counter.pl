#!/usr/bin/perl
# Hit counter of an exhibit's root page, run by the web server as a CGI
# script. The page loads it where the count is to appear:
#   <script type="text/javascript" src="g~hit_count/_g~counter.pl?datafile=g~hits.txt"></script>
# and it answers with a script that writes the new count there.
#
# The count lives in the named data file in this script's own folder. The
# name comes from the request, so only a plain ".txt" name is taken: no
# folder part, nothing that could reach another file or this script.
use strict;
use warnings;
use Fcntl qw(:flock O_RDWR O_CREAT SEEK_SET);
use FindBin qw($Bin);

sub data_file_name {
    my ($query) = @_;
    for my $pair (split /[&;]/, $query // '') {
        my ($key, $value) = split /=/, $pair, 2;
        next unless $key eq 'datafile' && defined $value;
        $value =~ s/%([0-9A-Fa-f]{2})/chr hex $1/ge;
        return $value =~ /\A[A-Za-z0-9_~.-]+\.txt\z/ ? $value : undef;
    }
    return undef;
}

# Raises the count under an exclusive lock, so that requests arriving at the
# same moment each get their own number. A data file holding anything but a
# count starts again from 0.
sub increment {
    my ($path) = @_;
    sysopen(my $fh, $path, O_RDWR | O_CREAT, 0644) or return undef;
    binmode $fh;
    flock($fh, LOCK_EX) or return undef;
    my $text = do { local $/; <$fh> } // '';
    my $count = ($text =~ /\A\s*(\d{1,15})\s*\z/ ? $1 : 0) + 1;
    seek($fh, 0, SEEK_SET) && truncate($fh, 0) && print {$fh} "$count\n"
        or return undef;
    close($fh) or return undef;
    return $count;
}

binmode STDOUT;
my $name = data_file_name($ENV{QUERY_STRING});
if (!defined $name) {
    print "Status: 400 Bad Request\nContent-Type: text/javascript\n\n";
    exit 0;
}
my $count = increment("$Bin/$name");
if (!defined $count) {
    print "Status: 500 Internal Server Error\nContent-Type: text/javascript\n\n";
    exit 0;
}
# Every page view must reach the script, so the answer is never cached.
print "Content-Type: text/javascript\nCache-Control: no-cache\n\n";
print "document.write(\"$count\");\n";
