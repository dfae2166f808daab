#!/usr/bin/perl
# Runs the shipped hit-counter script as a web server would and checks what
# a page gets back, what it refuses and that it counts under load.
use strict;
use warnings;
use File::Copy qw(copy);
use POSIX ();
use File::Temp qw(tempdir);
use Test::More;

my $shipped = shift or die "usage: $0 path/to/_g~counter.pl\n";
my $root = tempdir(CLEANUP => 1);
my $dir = "$root/g~hit_count";
mkdir $dir or die "mkdir: $!";
my $script = "$dir/_g~counter.pl";
copy($shipped, $script) or die "copy: $!";
my $elsewhere = tempdir(CLEANUP => 1);

# One CGI request; the server's folder is not the script's.
sub request {
    my ($query) = @_;
    local $ENV{GATEWAY_INTERFACE} = 'CGI/1.1';
    local $ENV{REQUEST_METHOD} = 'GET';
    local $ENV{QUERY_STRING} = $query;
    chdir $elsewhere or die;
    my $answer = `"$^X" "$script"`;
    is($?, 0, "script ends normally for '$query'");
    return $answer;
}

sub files { opendir(my $d, $dir) or die; return join ',', sort grep { !/\A\.\.?\z/ } readdir $d }

sub slurp { open(my $f, '<:raw', $_[0]) or die "$_[0]: $!"; local $/; return <$f> }

my $ok_head = "Content-Type: text/javascript\nCache-Control: no-cache\n\n";

subtest 'the shipped script' => sub {
    unlike(slurp($shipped), qr/\r/, 'has LF line ends only');
    ok(-x $shipped, 'is executable');
};

subtest 'counts from 1 and writes only the number into the page' => sub {
    is(request('datafile=g~hits.txt'), $ok_head . qq{document.write("1");\n});
    is(request('datafile=g~hits.txt'), $ok_head . qq{document.write("2");\n});
    is(request('x=1&datafile=other-1_a.b.txt'), $ok_head . qq{document.write("1");\n});
    is(slurp("$dir/g~hits.txt"), "2\n", 'the count is kept beside the script');
    ok(!-e "$elsewhere/g~hits.txt", 'nothing is written in the server folder');
};

subtest 'a data file that holds no count starts again' => sub {
    open(my $f, '>', "$dir/broken.txt") or die;
    print {$f} "<script>alert(1)</script>\n";
    close $f;
    is(request('datafile=broken.txt'), $ok_head . qq{document.write("1");\n});
};

subtest 'refuses every other data name without touching a file' => sub {
    my $before = files();
    my $script_text = slurp($script);
    for my $query ('datafile=../x.txt', 'datafile=..%2Fx.txt', "datafile=$root/x.txt",
                   'datafile=_g~counter.pl', 'datafile=g~hits.txt.pl', 'datafile=a b.txt',
                   'datafile=a%20b.txt', 'datafile=x.txt%00', 'datafile=', 'file=g~hits.txt', '') {
        is(request($query), "Status: 400 Bad Request\nContent-Type: text/javascript\n\n", $query);
    }
    is(files(), $before, 'no file was made');
    is(slurp($script), $script_text, 'the script is unchanged');
    ok(!-e "$root/x.txt", 'nothing outside the folder');
};

subtest 'requests at the same moment each get their own number' => sub {
    my $runs = 20;
    my @pids;
    for my $i (1 .. $runs) {
        my $pid = fork() // die "fork: $!";
        if ($pid == 0) {
            local $ENV{QUERY_STRING} = 'datafile=busy.txt';
            my $answer = `"$^X" "$script"`;
            open(my $out, '>', "$elsewhere/answer$i") or die;
            print {$out} $answer;
            close $out;
            POSIX::_exit(0);
        }
        push @pids, $pid;
    }
    waitpid($_, 0) for @pids;
    my @counts = sort { $a <=> $b }
                 map { slurp("$elsewhere/answer$_") =~ /document\.write\("(\d+)"\)/ ? $1 : -1 } 1 .. $runs;
    is_deeply(\@counts, [1 .. $runs]);
    is(slurp("$dir/busy.txt"), "$runs\n");
};

done_testing();
