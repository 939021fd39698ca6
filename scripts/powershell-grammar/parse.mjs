// Parses each PowerShell script named on the command line with the tree-sitter grammar and
// prints one line per place the grammar cannot read ("FILE:LINE:COLUMN: ..."); status 1 when
// there is any. Run by scripts/check-powershell, from the folder that holds node_modules.
import fs from 'node:fs';
import Parser from 'tree-sitter';
import PowerShell from 'tree-sitter-powershell';

const parser = new Parser();
parser.setLanguage(PowerShell);
let problems = 0;

function report(node, file) {
    if (node.type === 'ERROR' || node.isMissing) {
        const where = `${file}:${node.startPosition.row + 1}:${node.startPosition.column + 1}`;
        console.log(node.isMissing ? `${where}: missing ${node.type}` : `${where}: does not parse`);
        problems += 1;
        return; // the first error of a part is enough
    }
    for (const child of node.children) {
        report(child, file);
    }
}

for (const file of process.argv.slice(2)) {
    report(parser.parse(fs.readFileSync(file, 'utf8')).rootNode, file);
}
process.exit(problems === 0 ? 0 : 1);
