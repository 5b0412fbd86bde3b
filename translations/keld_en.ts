<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>RCompositionEditor</name>
    <message>
        <source>化学種（分子量）</source>
        <translation>Gas (molar mass)</translation>
    </message>
    <message>
        <source>mol Vol.</source>
        <translation>mol Vol.</translation>
    </message>
    <message>
        <source>小数点は「%1」で入力します</source>
        <translation>Type the decimal separator as &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>総量調整(&amp;A)</source>
        <translation>Tot&amp;al...</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>含まれないガスの値で、混合気には影響しません</source>
        <translation>gases not in the mixture: no effect on it</translation>
    </message>
    <message>
        <source>ありえない値</source>
        <translation>impossible value</translation>
    </message>
    <message>
        <source>相関式の範囲外</source>
        <translation>correlation out of range</translation>
    </message>
    <message>
        <source>25 ℃を基準（0）とした混合気のエンタルピです</source>
        <translation>Enthalpy of the mixture counted from 25 °C (zero at 25 °C)</translation>
    </message>
    <message>
        <source>25 ℃基準</source>
        <translation>above 25 °C</translation>
    </message>
    <message>
        <source>（変更あり）</source>
        <translation> (modified)</translation>
    </message>
    <message>
        <source>圧力</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>Prev.</source>
        <translation>Prev.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Property of Gas Mixture</source>
        <translation>Property of Gas Mixture</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Preference...</source>
        <translation>&amp;Preference...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Tool</source>
        <translation>&amp;Tool</translation>
    </message>
    <message>
        <source>&amp;Enthalpy of Water ...</source>
        <translation>&amp;Enthalpy of Water ...</translation>
    </message>
    <message>
        <source>T&amp;sat ...</source>
        <translation>T&amp;sat ...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;How to Use ...</source>
        <translation>&amp;How to Use ...</translation>
    </message>
    <message>
        <source>&amp;Technical Report ...</source>
        <translation>&amp;Technical Report ...</translation>
    </message>
    <message>
        <source>&amp;Version</source>
        <translation>&amp;Version</translation>
    </message>
    <message>
        <source>%1 open error</source>
        <translation>%1 open error</translation>
    </message>
    <message>
        <source>Text file (*.TXT)</source>
        <translation>Text file (*.TXT)</translation>
    </message>
    <message>
        <source>ファイル出力時にエラーが起こりました</source>
        <translation>The file could not be written</translation>
    </message>
    <message>
        <source>メモ帳が使えません</source>
        <translation>No text editor is available</translation>
    </message>
    <message>
        <source>&amp;Property chart ...</source>
        <translation>&amp;Property chart ...</translation>
    </message>
    <message>
        <source>表示言語はデスクトップの設定に従います</source>
        <translation>The windows follow the desktop&apos;s language.</translation>
    </message>
    <message>
        <source>表示言語の設定を保存できませんでした: %1</source>
        <translation>The choice of language could not be saved: %1</translation>
    </message>
    <message>
        <source>%1 の %2 行を読めませんでした</source>
        <translation>%2 line(s) of %1 could not be read</translation>
    </message>
    <message>
        <source>元のファイルは %1 として残してあります</source>
        <translation>The file as it was is kept as %1</translation>
    </message>
    <message>
        <source>終了時にも %1 は書き換えません</source>
        <translation>%1 will not be written when KELD-2 closes</translation>
    </message>
    <message>
        <source>条件の記憶(&amp;R)</source>
        <translation>&amp;Remember</translation>
    </message>
    <message>
        <source>Clip&amp;board</source>
        <translation>Clip&amp;board</translation>
    </message>
    <message>
        <source>Te&amp;xt file</source>
        <translation>Te&amp;xt file</translation>
    </message>
    <message>
        <source>Flo&amp;w prop.</source>
        <translation>Flo&amp;w prop.</translation>
    </message>
    <message>
        <source>E&amp;nthalpy</source>
        <translation>E&amp;nthalpy</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>流れの物性(&amp;F) ...</source>
        <translation>&amp;Flow property ...</translation>
    </message>
    <message>
        <source>加熱量(&amp;D) ...</source>
        <translation>Heating &amp;duty ...</translation>
    </message>
    <message>
        <source>%1 がプログラムの隣（%2）にも ../share/keld-2 にもありません</source>
        <translation>%1 is neither beside the program (%2) nor in ../share/keld-2</translation>
    </message>
    <message>
        <source>%1 を開くプログラムが見つかりません（PDF に関連付けられたプログラムがありません）</source>
        <translation>No program was found to open %1 (no program is registered for PDF files)</translation>
    </message>
    <message>
        <source>%1 を開くプログラムが見つかりません（xdg-open と PDF ビューア）</source>
        <translation>No program was found to open %1 (xdg-open and a PDF viewer)</translation>
    </message>
    <message>
        <source>%1 を開くプログラムが見つかりません（xdg-open とテキストエディタ）</source>
        <translation>No program was found to open %1 (xdg-open and a text editor)</translation>
    </message>
    <message>
        <source>燃焼(&amp;C) ...</source>
        <translation>&amp;Combustion ...</translation>
    </message>
</context>
<context>
    <name>TForm10</name>
    <message>
        <source>環境設定</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>化学種ごとの物性値</source>
        <translation>Properties of each gas</translation>
    </message>
    <message>
        <source>混合ガスの物性値</source>
        <translation>Properties of the mixture</translation>
    </message>
    <message>
        <source>空気の組成</source>
        <translation>Air composition</translation>
    </message>
    <message>
        <source>定圧比熱／エンタルピ計算手法</source>
        <translation>Cp / enthalpy methods</translation>
    </message>
    <message>
        <source>値の表示形式</source>
        <translation>Formats</translation>
    </message>
    <message>
        <source>管サイズの単位</source>
        <translation>Size unit</translation>
    </message>
    <message>
        <source>保存なしで適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>保存して適用</source>
        <translation>Save and apply</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>定圧比熱</source>
        <translation>Heat capacity</translation>
    </message>
    <message>
        <source>エンタルピ</source>
        <translation>Enthalpy</translation>
    </message>
    <message>
        <source>エンタルピの微分</source>
        <translation>Derivative of H</translation>
    </message>
    <message>
        <source>比熱近似式</source>
        <translation>Cp correlation</translation>
    </message>
    <message>
        <source>エンタルピ近似式</source>
        <translation>H correlation</translation>
    </message>
    <message>
        <source>比熱の積分</source>
        <translation>Integral of Cp</translation>
    </message>
    <message>
        <source>表示言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>次回の起動から有効になります</source>
        <translation>Takes effect at the next start</translation>
    </message>
    <message>
        <source>空気の組成がおかしい</source>
        <translation>The composition of air is not valid</translation>
    </message>
    <message>
        <source>空気の成分がない</source>
        <translation>Air has no components</translation>
    </message>
    <message>
        <source>値の表示形式が正しくありません：</source>
        <translation>Invalid display format: </translation>
    </message>
    <message>
        <source>config.txtが作成できません</source>
        <translation>config.txt cannot be created</translation>
    </message>
    <message>
        <source>物性データ：</source>
        <translation>Data set:</translation>
    </message>
    <message>
        <source>標準の相関式</source>
        <translation>Standard correlations</translation>
    </message>
    <message>
        <source>広範囲データ</source>
        <translation>Wide range</translation>
    </message>
</context>
<context>
    <name>TForm11</name>
    <message>
        <source>二つの単位までしか描けません</source>
        <translation>The chart shows two units at most</translation>
    </message>
    <message>
        <source>範囲と点数を数値で入力して下さい</source>
        <translation>Enter the range and the points as numbers</translation>
    </message>
    <message>
        <source>点数は2から%1までの整数で入力して下さい</source>
        <translation>Points must be a whole number from 2 to %1</translation>
    </message>
    <message>
        <source>対数目盛では始めと終わりを同じ符号の0でない値にして下さい</source>
        <translation>On a log scale, From and To must be non-zero and of one sign</translation>
    </message>
    <message>
        <source>メイン画面の入力が数値ではありません</source>
        <translation>An input of the main window is not a number</translation>
    </message>
    <message>
        <source>水蒸気が飽和しています</source>
        <translation>The water vapour is above saturation</translation>
    </message>
    <message>
        <source>ファイル出力時にエラーが起こりました</source>
        <translation>The file could not be written</translation>
    </message>
    <message>
        <source>物性値グラフ</source>
        <translation>Property chart</translation>
    </message>
    <message>
        <source>変数(&amp;V)</source>
        <translation>&amp;Variable</translation>
    </message>
    <message>
        <source>始め(&amp;F)</source>
        <translation>&amp;From</translation>
    </message>
    <message>
        <source>終わり(&amp;T)</source>
        <translation>&amp;To</translation>
    </message>
    <message>
        <source>点数(&amp;P)</source>
        <translation>&amp;Points</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>CSV保存(&amp;V)...</source>
        <translation>Save CS&amp;V ...</translation>
    </message>
    <message>
        <source>画像保存(&amp;I)...</source>
        <translation>Save &amp;image ...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>対数目盛(&amp;L)</source>
        <translation>&amp;Log scale</translation>
    </message>
    <message>
        <source>破線：相関式の確認範囲外の温度</source>
        <translation>Dashed: a correlation is used outside its checked temperature range</translation>
    </message>
    <message>
        <source>コード</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>H2O飽和超過</source>
        <translation>H2O &gt; sat.</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>PNG画像 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>JPEG画像 (*.jpg *.jpeg)</source>
        <translation>JPEG image (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>SVG画像 (*.svg)</source>
        <translation>SVG image (*.svg)</translation>
    </message>
    <message>
        <source>この版は JPEG を書けません（JPEG を含まない Qt で作られています）</source>
        <translation>This build cannot write JPEG (its Qt was built without JPEG)</translation>
    </message>
    <message>
        <source>画像は名前の拡張子が .png か .svg で保存して下さい</source>
        <translation>Save the image under a name ending in .png or .svg</translation>
    </message>
    <message>
        <source>画像は名前の拡張子が .png、.jpg、.svg のどれかで保存して下さい</source>
        <translation>Save the image under a name ending in .png, .jpg or .svg</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>総量調整</source>
        <translation>Total amount</translation>
    </message>
    <message>
        <source>空気追加</source>
        <translation>Add air</translation>
    </message>
    <message>
        <source>合計値入力</source>
        <translation>Set total</translation>
    </message>
    <message>
        <source>mol</source>
        <translation>mol</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>数値を入力してください</source>
        <translation>Please enter a number</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>About Keld-2</source>
        <translation>About Keld-2</translation>
    </message>
    <message>
        <source>KELD-2</source>
        <translation>KELD-2</translation>
    </message>
    <message>
        <source>Designed and written by</source>
        <translation>Designed and written by</translation>
    </message>
    <message>
        <source>KELD-2 engineering team</source>
        <translation>KELD-2 engineering team</translation>
    </message>
    <message>
        <source>© 2026 the KELD-2 authors. Free software: GPL-3.0-or-later.</source>
        <translation>© 2026 the KELD-2 authors. Free software: GPL-3.0-or-later.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Visit website ...</source>
        <translation>Visit website ...</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>テキストファイルを出力しました</source>
        <translation>Text file written</translation>
    </message>
    <message>
        <source>出力ファイルを開く</source>
        <translation>Open the file</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Flow property</source>
        <translation>Flow property</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>流路</source>
        <translation>Duct</translation>
    </message>
</context>
<context>
    <name>TForm8</name>
    <message>
        <source>Enthalpy</source>
        <translation>Enthalpy</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>℃&#x3000;&#x3000;&#x3000;&#x3000;→</source>
        <translation>℃&#x3000;&#x3000;&#x3000;&#x3000;→</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>蒸発潜熱</source>
        <translation>Latent heat</translation>
    </message>
</context>
<context>
    <name>TForm9</name>
    <message>
        <source>Enthalpy of Water</source>
        <translation>Enthalpy of Water</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>kW</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
</context>
<context>
    <name>keld</name>
    <message>
        <source>飽和温度：%.6g [℃],</source>
        <translation>Dew point: %.6g [℃],</translation>
    </message>
    <message>
        <source>霜点：%.6g [℃],</source>
        <translation>Frost point: %.6g [℃],</translation>
    </message>
    <message>
        <source>正確な飽和温度が計算できません</source>
        <translation>The dew point cannot be calculated exactly</translation>
    </message>
    <message>
        <source>分子量</source>
        <translation>Molar mass</translation>
    </message>
    <message>
        <source>密度</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>定圧比熱</source>
        <translation>Cp</translation>
    </message>
    <message>
        <source>熱伝導率</source>
        <translation>Conductivity</translation>
    </message>
    <message>
        <source>粘性係数</source>
        <translation>Viscosity</translation>
    </message>
    <message>
        <source>動粘性係数</source>
        <translation>Kin. viscosity</translation>
    </message>
    <message>
        <source>ガス定数</source>
        <translation>Gas constant</translation>
    </message>
    <message>
        <source>Pr数</source>
        <translation>Prandtl</translation>
    </message>
    <message>
        <source>Pr Eucken</source>
        <translation>Pr Eucken</translation>
    </message>
    <message>
        <source>Pr数Eucken</source>
        <translation>Pr Eucken</translation>
    </message>
    <message>
        <source>エンタルピ</source>
        <translation>Enthalpy</translation>
    </message>
    <message>
        <source>モル分率[-]</source>
        <translation>Mole fr.[-]</translation>
    </message>
    <message>
        <source>体積分率</source>
        <translation>Mole fraction</translation>
    </message>
    <message>
        <source>質量分率[-]</source>
        <translation>Mass fr.[-]</translation>
    </message>
    <message>
        <source>質量分率</source>
        <translation>Mass fraction</translation>
    </message>
    <message>
        <source>Pr数[-]</source>
        <translation>Pr[-]</translation>
    </message>
    <message>
        <source>臨界圧[MPa]</source>
        <translation>Pc[MPa]</translation>
    </message>
    <message>
        <source>臨界圧力</source>
        <translation>Crit. pressure</translation>
    </message>
    <message>
        <source>臨界温度[K]</source>
        <translation>Tc[K]</translation>
    </message>
    <message>
        <source>臨界温度</source>
        <translation>Crit. temp.</translation>
    </message>
    <message>
        <source>H2Oの分圧が飽和蒸気圧(%.4g[MPa])を超えています</source>
        <translation>The H2O partial pressure is above the saturation pressure (%.4g[MPa])</translation>
    </message>
    <message>
        <source>の分圧が飽和蒸気圧(%.4g[MPa])を超えています</source>
        <translation> partial pressure is above its vapour pressure (%.4g[MPa])</translation>
    </message>
    <message>
        <source>の飽和温度：%.6g [℃],</source>
        <translation> saturation temperature: %.6g [℃],</translation>
    </message>
    <message>
        <source>圧力あるいは温度が数値になっていません</source>
        <translation>The pressure or the temperature is not a number</translation>
    </message>
    <message>
        <source>圧力あるいは絶対温度が負の値です</source>
        <translation>The pressure or the absolute temperature is not above zero</translation>
    </message>
    <message>
        <source>計算中にエラーが起こりました</source>
        <translation>An error occurred during the calculation</translation>
    </message>
    <message>
        <source>ガスがありません</source>
        <translation>No gas</translation>
    </message>
    <message>
        <source>混合計算でエラーが起こります</source>
        <translation>The mixture cannot be calculated</translation>
    </message>
    <message>
        <source>組成の入力が完了していません</source>
        <translation>The composition is being entered</translation>
    </message>
    <message>
        <source>計算準備ができていません</source>
        <translation>Not ready to calculate</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>流路</source>
        <translation>Duct</translation>
    </message>
    <message>
        <source>℃&#x3000;&#x3000;&#x3000;&#x3000;→</source>
        <translation>℃&#x3000;&#x3000;&#x3000;&#x3000;→</translation>
    </message>
    <message>
        <source>蒸発潜熱</source>
        <translation>Latent heat</translation>
    </message>
    <message>
        <source>ファイル出力時にエラーが起こりました</source>
        <translation>The file could not be written</translation>
    </message>
    <message>
        <source>以下の化学種はエンタルピ近似式を使ったエンタルピ計算ができません。
代わりに比熱の近似式を使用します。
</source>
        <translation>The enthalpy of the following gases cannot come from the enthalpy correlation.
Their heat capacity correlation is used instead.
</translation>
    </message>
    <message>
        <source>以下の化学種はエンタルピ近似式を使った比熱計算ができません。
代わりに比熱の近似式を使用します。
</source>
        <translation>The heat capacity of the following gases cannot come from the enthalpy correlation.
Their heat capacity correlation is used instead.
</translation>
    </message>
    <message>
        <source>空気を構成する化学種が何もありません。
N2を空気とします。</source>
        <translation>Air has no components.
N2 is taken as air.</translation>
    </message>
    <message>
        <source>圧力</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>混合ガスの物性値</source>
        <translation>Properties of the mixture</translation>
    </message>
    <message>
        <source>円管</source>
        <translation>Pipe</translation>
    </message>
    <message>
        <source>二重管</source>
        <translation>Annulus</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rect.</translation>
    </message>
    <message>
        <source>外径</source>
        <translation>Outer D</translation>
    </message>
    <message>
        <source>内径</source>
        <translation>Inner D</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>管径</source>
        <translation>Pipe D</translation>
    </message>
    <message>
        <source>流路断面積</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>ガス流速</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>水力直径</source>
        <translation>Hydraulic D</translation>
    </message>
    <message>
        <source>Re数</source>
        <translation>Reynolds</translation>
    </message>
    <message>
        <source>対流熱伝達率</source>
        <translation>Heat transfer</translation>
    </message>
    <message>
        <source>質量速度</source>
        <translation>Mass velocity</translation>
    </message>
    <message>
        <source>液体</source>
        <translation>Liquid</translation>
    </message>
    <message>
        <source>気体</source>
        <translation>Vapour</translation>
    </message>
    <message>
        <source>相関式の範囲外の温度です</source>
        <translation>Temperature outside the range of a correlation</translation>
    </message>
    <message>
        <source>物理的にありえない値です（この化学種は混合気に含まれていません）</source>
        <translation>Physically impossible value (this species is not in the mixture)</translation>
    </message>
    <message>
        <source>物理的にありえない値です（混合計算ができません）</source>
        <translation>Physically impossible value (the mixture cannot be calculated)</translation>
    </message>
    <message>
        <source>：相関式の確認範囲 %.0f</source>
        <translation>: outside the checked range of its correlation, %.0f</translation>
    </message>
    <message>
        <source>～%.0f K の外です</source>
        <translation>–%.0f K</translation>
    </message>
    <message>
        <source>：相関式が確認できた温度範囲がありません</source>
        <translation>: its correlation was checked at no temperature</translation>
    </message>
    <message>
        <source>：参照データがなく、この温度では確認していません</source>
        <translation>: not checked at this temperature, for want of reference data</translation>
    </message>
    <message>
        <source>（もう一方の計算方法では範囲内です）</source>
        <translation> (the other method covers it)</translation>
    </message>
    <message>
        <source>（もう一方の物性データでは範囲内です）</source>
        <translation> (the other property data set covers it)</translation>
    </message>
    <message>
        <source>計算式の確認範囲外です（液体 0～200 ℃、気体 100～1000 ℃・1 atm）</source>
        <translation>Outside the checked range of the method (liquid 0–200 ℃, vapour 100–1000 ℃ at 1 atm)</translation>
    </message>
    <message>
        <source>数値になっていない入力があります</source>
        <translation>An input is not a number</translation>
    </message>
    <message>
        <source>流量が負の値です</source>
        <translation>The flow is negative</translation>
    </message>
    <message>
        <source>流路の寸法が0または負の値です</source>
        <translation>A dimension of the duct is zero or negative</translation>
    </message>
    <message>
        <source>内径が外径以上です</source>
        <translation>The inner diameter is not below the outer one</translation>
    </message>
    <message>
        <source>内径と外径の差が小さすぎます</source>
        <translation>The gap between the diameters is too narrow</translation>
    </message>
    <message>
        <source>計算の途中で値が扱える範囲を超えます</source>
        <translation>A value of the calculation leaves the range of numbers</translation>
    </message>
    <message>
        <source>入口温度の状態が計算できません</source>
        <translation>The state at the inlet temperature cannot be calculated</translation>
    </message>
    <message>
        <source>出口温度の状態が計算できません</source>
        <translation>The state at the outlet temperature cannot be calculated</translation>
    </message>
    <message>
        <source>物性データ：広範囲データ</source>
        <translation>Property data: wide range</translation>
    </message>
    <message>
        <source>入口温度</source>
        <translation>Inlet</translation>
    </message>
    <message>
        <source>出口温度</source>
        <translation>Outlet</translation>
    </message>
    <message>
        <source>熱量</source>
        <translation>Heat flow</translation>
    </message>
    <message>
        <source>%1 の量</source>
        <translation>Amount %1</translation>
    </message>
    <message>
        <source>浮動小数点のオーバーフローまたは無効な演算：%1</source>
        <translation>Floating point overflow or invalid operation in %1</translation>
    </message>
    <message>
        <source>浮動小数点のゼロ除算：%1</source>
        <translation>Floating point division by zero in %1</translation>
    </message>
    <message>
        <source>浮動小数点のオーバーフロー：%1</source>
        <translation>Floating point overflow in %1</translation>
    </message>
    <message>
        <source>総量</source>
        <translation>the total amount</translation>
    </message>
    <message>
        <source>モル分率</source>
        <translation>the fractions</translation>
    </message>
    <message>
        <source>各化学種の物性値</source>
        <translation>the species properties</translation>
    </message>
    <message>
        <source>混合気の密度または比熱</source>
        <translation>the mixture density or specific heat</translation>
    </message>
    <message>
        <source>相互作用パラメータ</source>
        <translation>the interaction parameters</translation>
    </message>
    <message>
        <source>混合気の物性値</source>
        <translation>the mixture properties</translation>
    </message>
    <message>
        <source>粘性係数の比</source>
        <translation>the viscosity ratio</translation>
    </message>
    <message>
        <source>圧力の換算</source>
        <translation>the pressure conversion</translation>
    </message>
    <message>
        <source>総量の調整</source>
        <translation>the amount adjustment</translation>
    </message>
    <message>
        <source>質量流量</source>
        <translation>the mass flow</translation>
    </message>
    <message>
        <source>熱流量</source>
        <translation>the heat flow</translation>
    </message>
    <message>
        <source>潜熱の熱流量</source>
        <translation>the latent heat flow</translation>
    </message>
    <message>
        <source>水のエンタルピー</source>
        <translation>the water enthalpy</translation>
    </message>
    <message>
        <source>水の流量</source>
        <translation>the water flow</translation>
    </message>
    <message>
        <source>燃料の組成が負の値か空です</source>
        <translation>The fuel's composition is negative or empty</translation>
    </message>
    <message>
        <source>燃料に燃える成分がありません</source>
        <translation>The fuel has nothing that burns</translation>
    </message>
    <message>
        <source>燃料自身の酸素で燃え尽きるため空気が要りません</source>
        <translation>The fuel burns in its own oxygen and needs no air</translation>
    </message>
    <message>
        <source>圧力が0または負の値です</source>
        <translation>The pressure is zero or negative</translation>
    </message>
    <message>
        <source>温度が熱データの範囲（200～6000 K）の外です</source>
        <translation>A temperature is outside the thermal data's range (200-6000 K)</translation>
    </message>
    <message>
        <source>基準温度がISO 6976の表にありません</source>
        <translation>The reference temperature is not in ISO 6976's table</translation>
    </message>
    <message>
        <source>酸化剤に酸素がありません</source>
        <translation>The oxidiser has no oxygen</translation>
    </message>
    <message>
        <source>酸化剤のO2濃度が100 %を超えています</source>
        <translation>The oxidiser's O2 content is above 100 %</translation>
    </message>
    <message>
        <source>湿度が負の値です</source>
        <translation>The humidity is negative</translation>
    </message>
    <message>
        <source>湿度が空気温度と圧力での飽和を超えています</source>
        <translation>The humidity is above saturation at the air's temperature and pressure</translation>
    </message>
    <message>
        <source>空気比は0.5から10の範囲で指定してください</source>
        <translation>Give an air ratio from 0.5 to 10</translation>
    </message>
    <message>
        <source>乾き排ガスのそのO2濃度になる空気比（1～10）がありません</source>
        <translation>No air ratio (1-10) gives that O2 content of the dry flue gas</translation>
    </message>
    <message>
        <source>火炎温度が熱データの範囲（6000 K）を超えます</source>
        <translation>The flame is beyond the thermal data's range (6000 K)</translation>
    </message>
    <message>
        <source>化学平衡の計算が収束しません</source>
        <translation>The chemical equilibrium does not converge</translation>
    </message>
    <message>
        <source>空気比 λ</source>
        <translation>Air ratio λ</translation>
    </message>
    <message>
        <source>理論酸素量</source>
        <translation>Stoichiometric oxygen</translation>
    </message>
    <message>
        <source>理論空気量（乾き）</source>
        <translation>Stoichiometric air (dry)</translation>
    </message>
    <message>
        <source>実際空気量（湿り）</source>
        <translation>Air used (humid)</translation>
    </message>
    <message>
        <source>高発熱量</source>
        <translation>Gross heating value</translation>
    </message>
    <message>
        <source>低発熱量</source>
        <translation>Net heating value</translation>
    </message>
    <message>
        <source>高発熱量（実在気体、計量基準）</source>
        <translation>Gross heating value (real gas, metering ref.)</translation>
    </message>
    <message>
        <source>低発熱量（実在気体、計量基準）</source>
        <translation>Net heating value (real gas, metering ref.)</translation>
    </message>
    <message>
        <source>高発熱量（理想気体、計量基準）</source>
        <translation>Gross heating value (ideal gas, metering ref.)</translation>
    </message>
    <message>
        <source>低発熱量（理想気体、計量基準）</source>
        <translation>Net heating value (ideal gas, metering ref.)</translation>
    </message>
    <message>
        <source>高発熱量（ノルマル 0 ℃）</source>
        <translation>Gross heating value (normal, 0 ℃)</translation>
    </message>
    <message>
        <source>低発熱量（ノルマル 0 ℃）</source>
        <translation>Net heating value (normal, 0 ℃)</translation>
    </message>
    <message>
        <source>高発熱量（標準 15 ℃）</source>
        <translation>Gross heating value (standard, 15 ℃)</translation>
    </message>
    <message>
        <source>低発熱量（標準 15 ℃）</source>
        <translation>Net heating value (standard, 15 ℃)</translation>
    </message>
    <message>
        <source>圧縮係数 Z</source>
        <translation>Compression factor Z</translation>
    </message>
    <message>
        <source>比重（実在気体）</source>
        <translation>Relative density (real gas)</translation>
    </message>
    <message>
        <source>比重（理想気体）</source>
        <translation>Relative density (ideal gas)</translation>
    </message>
    <message>
        <source>総ウォッベ指数</source>
        <translation>Gross Wobbe index</translation>
    </message>
    <message>
        <source>真ウォッベ指数</source>
        <translation>Net Wobbe index</translation>
    </message>
    <message>
        <source>排ガス量（湿り）</source>
        <translation>Flue gas (wet)</translation>
    </message>
    <message>
        <source>排ガス量（乾き）</source>
        <translation>Flue gas (dry)</translation>
    </message>
    <message>
        <source>最大CO2濃度（乾き）</source>
        <translation>CO2max (dry)</translation>
    </message>
    <message>
        <source>排ガスの露点</source>
        <translation>Flue gas dew point</translation>
    </message>
    <message>
        <source>断熱火炎温度（完全燃焼）</source>
        <translation>Adiabatic flame temp. (complete combustion)</translation>
    </message>
    <message>
        <source>断熱火炎温度（化学平衡）</source>
        <translation>Adiabatic flame temp. (chemical equilibrium)</translation>
    </message>
    <message>
        <source>排ガス損失（低発熱量基準）</source>
        <translation>Stack loss (net heating value)</translation>
    </message>
    <message>
        <source>排ガス損失（高発熱量基準）</source>
        <translation>Stack loss (gross heating value)</translation>
    </message>
    <message>
        <source>効率（低発熱量基準）</source>
        <translation>Efficiency (net heating value)</translation>
    </message>
    <message>
        <source>凝縮する水の割合</source>
        <translation>Water condensing</translation>
    </message>
    <message>
        <source>凝縮で回収できる潜熱（低発熱量比）</source>
        <translation>Latent heat recoverable (of net value)</translation>
    </message>
    <message>
        <source>12成分にない平衡成分（モル分率）：</source>
        <translation>Equilibrium species not among the twelve (mole fractions): </translation>
    </message>
    <message>
        <source>燃焼</source>
        <translation>Combustion</translation>
    </message>
    <message>
        <source>酸化剤 O2（残りはN2、アルゴンはN2として）</source>
        <translation>Oxidiser O2 (rest N2, argon counted as N2)</translation>
    </message>
    <message>
        <source>空気温度</source>
        <translation>Air temperature</translation>
    </message>
    <message>
        <source>発熱量の基準温度（燃焼/計量）</source>
        <translation>Heating value references (combustion/metering)</translation>
    </message>
    <message>
        <source>排ガス組成（完全燃焼、湿り/乾き）</source>
        <translation>Flue gas (complete combustion, wet/dry)</translation>
    </message>
    <message>
        <source>平衡組成</source>
        <translation>Equilibrium composition</translation>
    </message>
    <message>
        <source>排ガス温度が入力されていません</source>
        <translation>No stack temperature is given</translation>
    </message>
    <message>
        <source>完全燃焼の値は空気比1以上で求まります</source>
        <translation>Complete combustion needs an air ratio of 1 or more</translation>
    </message>
    <message>
        <source>排ガスに水がないか、露点が求まりません</source>
        <translation>The flue gas has no water, or no dew point</translation>
    </message>
</context>
<context>
    <name>TForm12</name>
    <message>
        <source>燃焼</source>
        <translation>Combustion</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>% (相対湿度)</source>
        <translation>% (relative humidity)</translation>
    </message>
    <message>
        <source>g/kg (乾き空気)</source>
        <translation>g/kg (dry air)</translation>
    </message>
    <message>
        <source>空気比 λ</source>
        <translation>Air ratio λ</translation>
    </message>
    <message>
        <source>乾き排ガスのO2 [%]</source>
        <translation>O2 of the dry flue gas [%]</translation>
    </message>
    <message>
        <source>酸化剤のO2（残りはN2、空気のアルゴンはN2として）</source>
        <translation>Oxidiser O2 (rest N2; air's argon counted as N2)</translation>
    </message>
    <message>
        <source>空気温度</source>
        <translation>Air temperature</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>排ガス温度（損失用）</source>
        <translation>Stack temperature (for the losses)</translation>
    </message>
    <message>
        <source>発熱量の燃焼基準温度（ISO 6976）</source>
        <translation>Combustion reference of the heating values (ISO 6976)</translation>
    </message>
    <message>
        <source>体積の計量基準温度（101325 Pa）</source>
        <translation>Metering reference of the volumes (101325 Pa)</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>空欄の理由</source>
        <translation>Why blank</translation>
    </message>
    <message>
        <source>成分</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>排ガス 湿り [%]</source>
        <translation>Flue gas wet [%]</translation>
    </message>
    <message>
        <source>排ガス 乾き [%]</source>
        <translation>Flue gas dry [%]</translation>
    </message>
    <message>
        <source>平衡組成 [モル分率]</source>
        <translation>Equilibrium [mole fraction]</translation>
    </message>
    <message>
        <source>火炎温度で主画面へ</source>
        <translation>To the main window at the flame temperature</translation>
    </message>
    <message>
        <source>排ガス温度で主画面へ</source>
        <translation>To the main window at the stack temperature</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
