// Reads [{module, before, after}] as JSON on standard input and prints, for each, null when the
// two scripts parse to the same syntax tree (positions aside) or both fail to parse, else why not.
const acorn = require(process.argv[2]);

function tree(text, module) {
    try {
        const ast = acorn.parse(text, {ecmaVersion: 'latest', sourceType: module ? 'module' : 'script',
                                       allowHashBang: true});
        return JSON.stringify(ast, (key, value) => (key === 'start' || key === 'end') ? undefined : value);
    } catch (e) {
        return 'syntax error';
    }
}

let input = '';
process.stdin.on('data', chunk => input += chunk);
process.stdin.on('end', () => {
    const verdicts = JSON.parse(input).map(({module, before, after}) => {
        const a = tree(before, module);
        const b = tree(after, module);
        if (a === b) return null;
        if (b === 'syntax error') return 'a syntax error after stripping';
        return 'the syntax tree changed';
    });
    process.stdout.write(JSON.stringify(verdicts));
});
