<?xml version="1.0" encoding="UTF-8"?>
<!-- The index of a saved report (index.xml): the corpus, the report's memo, and the list of the
     elements with their memos and links. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:variable name="memos" select="document('memo.xml', /)/memos"/>

  <xsl:template match="/rapport">
    <xsl:variable name="g" select="entete/paramg"/>
    <html>
      <xsl:call-template name="tete">
        <xsl:with-param name="titre" select="concat($g/@LabelTradRapport, ' : ', entete/titre)"/>
        <xsl:with-param name="styles" select="'contenu/styles/'"/>
      </xsl:call-template>
      <body class="index">
        <header>
          <img class="logo" src="contenu/illustrations/logo-quorix.svg" alt=""/>
          <h1><xsl:value-of select="$g/@LabelTradRapport"/> : <xsl:value-of select="entete/titre"/></h1>
          <p class="date"><xsl:value-of select="$g/@LabelTradDate"/> : <xsl:value-of select="entete/date"/></p>
        </header>
        <section>
          <h2><xsl:value-of select="$g/@LabelTradCorpus"/></h2>
          <xsl:call-template name="corpus">
            <xsl:with-param name="param" select="entete/param"/>
            <xsl:with-param name="libelle" select="entete/param/@LabelTradFichier"/>
          </xsl:call-template>
        </section>
        <section>
          <h2><xsl:value-of select="$g/@LabelTradMemosRap"/></h2>
          <xsl:call-template name="texte-memo">
            <xsl:with-param name="memo" select="$memos/memo[@num = '0']"/>
          </xsl:call-template>
          <p><a href="memo.html"><xsl:value-of select="$g/@LabelTradEnsMemos"/></a></p>
        </section>
        <section>
          <h2><xsl:value-of select="$g/@LabelTradElemsRap"/></h2>
          <ol class="elements">
            <xsl:for-each select="ELEMENTS/element">
              <xsl:variable name="n" select="number(@num)"/>
              <li>
                <a href="contenu/{substring-before(@file, '.xml')}.html"><xsl:value-of select="@titre"/></a>
                <xsl:text> </xsl:text>
                <!-- Numbered as the memo dialog numbers it: by the element's rank among the
                     elements, from 0. -->
                <a class="lien-memo" href="contenu/memo/{substring-before(@memo, '.xml')}.html">
                  <xsl:value-of select="$g/@LabelTradMemoNum"/><xsl:value-of select="$n - 1"/>
                </a>
                <xsl:call-template name="texte-memo">
                  <xsl:with-param name="memo" select="$memos/memo[number(@num) = $n]"/>
                </xsl:call-template>
              </li>
            </xsl:for-each>
          </ol>
        </section>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
